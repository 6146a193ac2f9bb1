#pragma once

#include "Accounts.h"
#include "Codes.h"
#include "Front.h"
#include "Guard.h"
#include "Jobs.h"
#include "Reports.h"
#include "Server.h"

#include <httplib.h>
#include <thread>

// What a server is made of; the routes of each kind are added by their own file.
struct Server::Parts
{
    Parts(const QString &folder, Options options);

    using Caller = Accounts::Caller;
    using SignedHandler = std::function<void(const Caller &, const httplib::Request &, httplib::Response &)>;

    // Sign-in takes no signature, since the client sends stale ones there.
    void authRoute(const std::string &path, httplib::Server::Handler handler);
    void signedRoute(const char *method, const std::string &pattern, SignedHandler handler);

    void accountRoutes();
    void planRoutes();

    void requestCode(const httplib::Request &request, httplib::Response &response);
    void verifyCode(const httplib::Request &request, httplib::Response &response);
    void refresh(const httplib::Request &request, httplib::Response &response);
    void saveProfile(const Caller &caller, const httplib::Request &request, httplib::Response &response);
    void saveReport(const Caller &caller, const httplib::Request &request, httplib::Response &response);
    void plan(const Caller &caller, const httplib::Request &request, httplib::Response &response);
    // Tells the inbox of a user's first plan; a failure to store that never spoils the plan.
    void planned(qint64 owner) noexcept;

    QString folder;
    Options options;
    Secrets secrets;
    Accounts accounts;
    Codes codes;
    Guard guard;
    Jobs jobs;
    Reports reports;
    Front http;
    std::thread listener;
};
