/*
 * Hands out the business categories, provinces and cities as JSON arrays of id and name, and
 * checks ids that come back. The ids are stored nowhere: they are worked out from an entry's place
 * in constant tables, counted from 1. The functions that build the lists and those that test an id
 * must therefore keep to the same arithmetic. Nothing here changes once the program runs, so the
 * calls need no order and no lock.
 */
#include "Places.h"

#include <QJsonObject>
#include <array>
#include <span>

namespace {

// Holds only views: the name is a literal and the cities are one of the arrays below, which last
// as long as the program.
struct Province
{
    const char *name;
    std::span<const char *const> cities;
};

// Gives arrays of different lengths one common type, so that they fit in one table. The span
// points into the argument itself, so only an array that outlives it may be passed, never a
// temporary.
template <std::size_t N>
constexpr std::span<const char *const> list(const std::array<const char *, N> &names)
{
    return names;
}

// A category's id is its index plus 1. A new entry belongs at the end: put in between, it would
// shift the ids after it, and an id saved earlier would then name another category.
constexpr std::array<const char *, 4> jobs{"کابینت‌سازی", "درودگری و مبلمان", "فروش و برش ورق", "سایر"};

// A city's id is its province's id times 100 plus its place in the list.
constexpr std::array<const char *, 6> c1{"تبریز", "مراغه", "مرند", "میانه", "اهر", "بناب"};
constexpr std::array<const char *, 6> c2{"ارومیه", "خوی", "مهاباد", "میاندوآب", "بوکان", "سلماس"};
constexpr std::array<const char *, 5> c3{"اردبیل", "پارس‌آباد", "مشگین‌شهر", "خلخال", "گرمی"};
constexpr std::array<const char *, 6> c4{
    "اصفهان", "کاشان", "خمینی‌شهر", "نجف‌آباد", "شاهین‌شهر", "شهرضا"};
constexpr std::array<const char *, 5> c5{"کرج", "فردیس", "نظرآباد", "هشتگرد", "اشتهارد"};
constexpr std::array<const char *, 5> c6{"ایلام", "دهلران", "ایوان", "آبدانان", "دره‌شهر"};
constexpr std::array<const char *, 5> c7{"بوشهر", "برازجان", "گناوه", "کنگان", "جم"};
// Eighth in the table of provinces, so its seven cities have the ids 801 to 807.
constexpr std::array<const char *, 7> c8{"تهران", "اسلامشهر", "شهریار", "ری", "ورامین", "قدس", "پاکدشت"};
constexpr std::array<const char *, 4> c9{"شهرکرد", "بروجن", "فارسان", "لردگان"};
constexpr std::array<const char *, 5> c10{"بیرجند", "قائن", "فردوس", "طبس", "نهبندان"};
constexpr std::array<const char *, 6> c11{"مشهد", "نیشابور", "سبزوار", "تربت حیدریه", "قوچان", "کاشمر"};
constexpr std::array<const char *, 4> c12{"بجنورد", "شیروان", "اسفراین", "جاجرم"};
constexpr std::array<const char *, 7> c13{"اهواز", "دزفول", "آبادان", "خرمشهر", "بندر ماهشهر", "اندیمشک", "بهبهان"};
constexpr std::array<const char *, 4> c14{"زنجان", "ابهر", "خرمدره", "قیدار"};
constexpr std::array<const char *, 4> c15{"سمنان", "شاهرود", "دامغان", "گرمسار"};
constexpr std::array<const char *, 5> c16{"زاهدان", "چابهار", "ایرانشهر", "زابل", "سراوان"};
constexpr std::array<const char *, 6> c17{"شیراز", "مرودشت", "جهرم", "فسا", "کازرون", "لار"};
constexpr std::array<const char *, 4> c18{"قزوین", "تاکستان", "آبیک", "بوئین‌زهرا"};
constexpr std::array<const char *, 3> c19{"قم", "جعفریه", "کهک"};
constexpr std::array<const char *, 5> c20{"سنندج", "سقز", "مریوان", "بانه", "بیجار"};
constexpr std::array<const char *, 6> c21{"کرمان", "سیرجان", "رفسنجان", "جیرفت", "بم", "زرند"};
constexpr std::array<const char *, 5> c22{"کرمانشاه", "اسلام‌آباد غرب", "کنگاور", "هرسین", "سنقر"};
constexpr std::array<const char *, 4> c23{"یاسوج", "دوگنبدان", "دهدشت", "سی‌سخت"};
constexpr std::array<const char *, 5> c24{"گرگان", "گنبد کاووس", "علی‌آباد کتول", "بندر ترکمن",
                                          "آق‌قلا"};
constexpr std::array<const char *, 6> c25{"رشت", "بندر انزلی", "لاهیجان", "لنگرود", "آستارا", "تالش"};
constexpr std::array<const char *, 5> c26{"خرم‌آباد", "بروجرد", "دورود", "الیگودرز", "کوهدشت"};
constexpr std::array<const char *, 7> c27{"ساری", "بابل", "آمل", "قائم‌شهر", "بهشهر", "چالوس", "تنکابن"};
constexpr std::array<const char *, 5> c28{"اراک", "ساوه", "خمین", "محلات", "دلیجان"};
constexpr std::array<const char *, 5> c29{"بندرعباس", "قشم", "کیش", "میناب", "بندر لنگه"};
constexpr std::array<const char *, 5> c30{"همدان", "ملایر", "نهاوند", "تویسرکان", "اسدآباد"};
constexpr std::array<const char *, 5> c31{"یزد", "میبد", "اردکان", "بافق", "مهریز"};

// The order gives the provinces their ids, 1 to 31, and through them the cities theirs, so an
// entry may not be moved. A province has room for 99 cities: a hundredth in province 8 would get
// 900, which isCity() refuses.
const std::array<Province, 31> iran{{
    {"آذربایجان شرقی", list(c1)},
    {"آذربایجان غربی", list(c2)},
    {"اردبیل", list(c3)},
    {"اصفهان", list(c4)},
    {"البرز", list(c5)},
    {"ایلام", list(c6)},
    {"بوشهر", list(c7)},
    {"تهران", list(c8)},
    {"چهارمحال و بختیاری", list(c9)},
    {"خراسان جنوبی", list(c10)},
    {"خراسان رضوی", list(c11)},
    {"خراسان شمالی", list(c12)},
    {"خوزستان", list(c13)},
    {"زنجان", list(c14)},
    {"سمنان", list(c15)},
    {"سیستان و بلوچستان", list(c16)},
    {"فارس", list(c17)},
    {"قزوین", list(c18)},
    {"قم", list(c19)},
    {"کردستان", list(c20)},
    {"کرمان", list(c21)},
    {"کرمانشاه", list(c22)},
    {"کهگیلویه و بویراحمد", list(c23)},
    {"گلستان", list(c24)},
    {"گیلان", list(c25)},
    {"لرستان", list(c26)},
    {"مازندران", list(c27)},
    {"مرکزی", list(c28)},
    {"هرمزگان", list(c29)},
    {"همدان", list(c30)},
    {"یزد", list(c31)},
}};

QJsonObject item(int id, const char *name)
{
    return {{"id", id}, {"name", QString::fromUtf8(name)}};
}

} // namespace

QJsonArray Places::jobCategories()
{
    QJsonArray out;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        out.append(item(int(i) + 1, jobs[i]));
    return out;
}

QString Places::jobName(int id)
{
    // The size is cast to int so that a negative id is compared as negative, not as a huge
    // unsigned number. With four categories, 0 and 5 both give a null string.
    return id >= 1 && id <= int(jobs.size()) ? QString::fromUtf8(jobs[id - 1]) : QString();
}

QJsonArray Places::provinces()
{
    QJsonArray out;
    for (std::size_t i = 0; i < iran.size(); ++i)
        out.append(item(int(i) + 1, iran[i].name));
    return out;
}

QJsonArray Places::cities(int provinceId)
{
    QJsonArray out;
    if (provinceId < 1 || provinceId > int(iran.size()))
        return out;
    // Only ids from 1 to 31 get this far, so the index stays inside the table.
    const auto &cities = iran[provinceId - 1].cities;
    // The second city of province 8, at i = 1, gets 8 * 100 + 1 + 1 = 802.
    for (std::size_t i = 0; i < cities.size(); ++i)
        out.append(item(provinceId * 100 + int(i) + 1, cities[i]));
    return out;
}

bool Places::isCity(int cityId)
{
    // Undoes the numbering of cities(): 802 gives province 8 and place 2. Place 0, as in 800,
    // belongs to no city, and a negative id gives no positive province, since division rounds
    // toward zero.
    const int province = cityId / 100, index = cityId % 100;
    // The province is tested first because the last test uses it as an index.
    return province >= 1 && province <= int(iran.size()) && index >= 1
        && index <= int(iran[province - 1].cities.size());
}
