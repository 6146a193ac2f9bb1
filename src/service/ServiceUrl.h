#pragma once

#include <QString>

// Where the service is: TAVRIN_SERVICE_URL, an http or https address, kept without a closing "/".
namespace ServiceUrl {

// Empty when the variable is unset or holds no usable address.
QString fromEnvironment();

// Sets PubValue::baseURL from the environment; false, and nothing set, when there is no usable address.
bool applyFromEnvironment();

} // namespace ServiceUrl
