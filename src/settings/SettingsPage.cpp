/*
 * Moves the settings between their value objects and two places of storage, the database row and
 * the secure store. Construction makes the value objects, fills them and only then connects their
 * edited() signals to save(). Each user edit, and each change of unit, corner or priority, writes
 * everything at once. A failed save reads the values again before it reports, and m_loading keeps
 * save() from running during any read.
 */
#include "SettingsPage.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(settingsPageLog, "tavrin.settings")

using namespace Qt::StringLiterals;

namespace {

// The names under which the values are stored: renaming one leaves the value saved under the old
// name unread.
const QString ProfileBladeKey = u"settingsProfileBlade"_s;
const QString SheetWasteLengthKey = u"settingsSheetWasteLength"_s;
const QString SheetWasteWidthKey = u"settingsSheetWasteWidth"_s;
const QString ProfileWasteLengthKey = u"settingsProfileWasteLength"_s;
const QString RemnantKey = u"MinimumOneDimensionalRemnantLength"_s;

double storedNumber(const QString &key)
{
    const QString text = PubValue::getSecureValue(key).value_or(QString());
    // A missing key and a blank text both count as 0.
    if (text.trimmed().isEmpty())
        return 0;
    return Numbers::finiteOr(Numbers::fromText(text));
}

// The flags of each corner: top, bottom, left, right.
constexpr std::array<std::array<bool, 4>, 4> CornerFlags{{
    {true, false, false, true},
    {true, false, true, false},
    {false, true, false, true},
    {false, true, true, false},
}};

} // namespace

// The page holds an index into this list but the row holds the text, so a new order changes what
// an index means, not what is stored.
const QStringList SettingsPage::Priorities{u"Auto"_s, u"SmallToLarge"_s, u"LargeToSmall"_s, u"Manual"_s};

SettingsPage::SettingsPage(QObject *parent)
    : QObject(parent)
{
    load();
}

SettingsPage::SettingsPage(DbTransaction &db, QObject *parent)
    : QObject(parent)
    , m_db(&db)
{
    load();
}

DbTransaction &SettingsPage::database() const
{
    return m_db ? *m_db : DbTransaction::getInstance();
}

void SettingsPage::load()
{
    // All the objects must exist before loadValues() assigns to them. The 10000 asked for the
    // waste lengths ends as 999, the most that SettingValue allows.
    m_sheetBlade = new SettingValue(0, 0, 10, 0.1, false, this);
    m_margin = new SettingValue(0, 0, 10, 0.1, false, this);
    m_sheetWasteLength = new SettingValue(0, 0, 10000, 0.1, false, this);
    m_sheetWasteWidth = new SettingValue(0, 0, 10000, 0.1, false, this);
    m_invoiceArea = new SettingValue(0, 0, 1, 0.1, true, this);
    m_profileBlade = new SettingValue(0, 0, 10, 0.1, false, this);
    m_profileWasteLength = new SettingValue(0, 0, 10000, 0.1, false, this);
    m_remnant = new SettingValue(0, 0, 10000, 0.1, false, this);
    for (SettingValue *&trim : m_trims)
        trim = new SettingValue(0, 0, 10, 0.1, false, this);
    loadValues();
    for (SettingValue *value : sheetValues() + profileValues())
        connect(value, &SettingValue::edited, this, &SettingsPage::save);
    m_loading = false;
}

void SettingsPage::loadValues()
{
    // The earlier state is put back at the end: still loading during construction, and ready to
    // save again after a reload.
    const bool wasLoading = std::exchange(m_loading, true);
    SettingsRow row;
    bool found = false;
    try {
        const QList<SettingsRow> rows = database().loadFanniSettings();
        found = !rows.isEmpty();
        if (found)
            row = rows.first();
    } catch (const std::exception &error) {
        qCWarning(settingsPageLog) << "The settings could not be read:" << error.what();
    }
    // An empty table or a failed read leaves centimetres and the Auto priority, and the numbers of
    // a default row.
    const QString unit = found && !row.unit.isNull() ? row.unit : u"CM"_s;
    const std::array<std::optional<double>, 4> trims{row.fixed_top, row.fixed_bottom, row.fixed_left, row.fixed_right};
    // The trims are in neither list of models, so no editor reaches them; they are held only so
    // that save() can write them back.
    for (size_t side = 0; side < trims.size(); ++side)
        m_trims[side]->assign(Numbers::finiteOr(trims[side].value_or(0)));

    const bool top = row.auto_top > 0, bottom = row.auto_bottom > 0, left = row.auto_left > 0,
               right = row.auto_right > 0;
    // Tested in this order, so a row with all four sides set counts as top-left. Any set of flags
    // without a full pair, even none, gives 0, top-right.
    m_corner = top && left ? 1 : bottom && right ? 2 : bottom && left ? 3 : 0;
    // An unknown code is found at -1, which the limit turns into 0, Auto.
    m_priority
        = std::max<int>(0, Priorities.indexOf(found && !row.sheetPriority.isNull() ? row.sheetPriority : u"Auto"_s));

    m_sheetBlade->assign(Numbers::finiteOr(row.thickBlade));
    m_margin->assign(Numbers::finiteOr(row.min_cut_margin));
    m_invoiceArea->assign(Numbers::finiteOr(row.lessThan));
    m_sheetWasteLength->assign(storedNumber(SheetWasteLengthKey));
    m_sheetWasteWidth->assign(storedNumber(SheetWasteWidthKey));
    m_profileBlade->assign(storedNumber(ProfileBladeKey));
    m_profileWasteLength->assign(storedNumber(ProfileWasteLengthKey));
    m_remnant->assign(storedNumber(RemnantKey));

    // Any unit other than CM, in upper or lower case, counts as millimetres.
    m_millimetres = unit.toUpper() != u"CM";
    for (SettingValue *value : sheetValues() + profileValues())
        value->useMillimetres(m_millimetres);
    Q_EMIT millimetresChanged();
    Q_EMIT cornerChanged();
    Q_EMIT priorityChanged();
    m_loading = wasLoading;
}

QVariantList SettingsPage::sheetModels() const
{
    QVariantList models;
    for (SettingValue *value : sheetValues())
        models.append(QVariant::fromValue(value));
    return models;
}

QVariantList SettingsPage::profileModels() const
{
    QVariantList models;
    for (SettingValue *value : profileValues())
        models.append(QVariant::fromValue(value));
    return models;
}

QStringList SettingsPage::sheetTitles() const
{
    // In the order of sheetValues(), to which the titles belong by position; change both together.
    return {u"settings.cutting.sheetBlade"_s, u"settings.cutting.margin"_s, u"settings.waste.minimumLength"_s,
            u"settings.waste.minimumWidth"_s, u"settings.invoice.title"_s};
}

QStringList SettingsPage::profileTitles() const
{
    // In the order of profileValues(), for the same reason.
    return {u"settings.cutting.profileBlade"_s, u"settings.waste.minimumLength"_s,
            u"settings.profile.minimumRemnantLength"_s};
}

void SettingsPage::setMillimetres(bool millimetres)
{
    if (m_millimetres == millimetres)
        return;
    m_millimetres = millimetres;
    // Rounding to whole millimetres emits changed() but not edited(), so the whole switch causes
    // just the one save below.
    for (SettingValue *value : sheetValues() + profileValues())
        value->useMillimetres(millimetres);
    Q_EMIT millimetresChanged();
    save();
}

void SettingsPage::setCorner(int corner)
{
    // The range check matters because save() uses the corner as an index into CornerFlags.
    // Choosing the current corner again writes nothing.
    if (corner == m_corner || corner < 0 || corner >= int(CornerFlags.size()))
        return;
    m_corner = corner;
    Q_EMIT cornerChanged();
    save();
}

void SettingsPage::setPriority(int priority)
{
    if (priority == m_priority || priority < 0 || priority >= Priorities.size())
        return;
    m_priority = priority;
    Q_EMIT priorityChanged();
    save();
}

void SettingsPage::save()
{
    if (m_loading)
        return;
    SettingsRow row;
    row.fixed_top = m_trims[0]->value();
    row.fixed_bottom = m_trims[1]->value();
    row.fixed_left = m_trims[2]->value();
    row.fixed_right = m_trims[3]->value();
    const auto &flags = CornerFlags[size_t(m_corner)];
    // A chosen side is stored as 10 and read back as any value above 0. Corner 2 gives 10 for
    // bottom and right and 0 for top and left.
    row.auto_top = flags[0] ? 10 : 0;
    row.auto_bottom = flags[1] ? 10 : 0;
    row.auto_left = flags[2] ? 10 : 0;
    row.auto_right = flags[3] ? 10 : 0;
    row.min_cut_margin = m_margin->value();
    row.thickBlade = m_sheetBlade->value();
    row.unit = m_millimetres ? u"MM"_s : u"CM"_s;
    row.sheetPriority = Priorities[m_priority];
    row.piecePriority = u"Auto"_s;
    row.lessThan = m_invoiceArea->value();
    const SecureStore::Changes changes{
        {ProfileBladeKey, Numbers::toText(m_profileBlade->value())},
        {SheetWasteLengthKey, Numbers::toText(m_sheetWasteLength->value())},
        {SheetWasteWidthKey, Numbers::toText(m_sheetWasteWidth->value())},
        {ProfileWasteLengthKey, Numbers::toText(m_profileWasteLength->value())},
        {RemnantKey, Numbers::toText(m_remnant->value())},
    };
    // What the store holds now, to put back should the row's commit fail after the store took the change.
    SecureStore::Changes stored;
    // Must be read before the transaction, which overwrites these values.
    for (const QString &key : changes.keys())
        stored.insert(key, PubValue::getSecureValue(key));
    bool storeWritten = false;
    try {
        // The store is written inside the row's transaction, in one write: a refusal of either undoes both.
        database().transaction([&] {
            // The row goes first: if it is refused, the store has not been touched yet.
            database().saveFanniSettings(row);
            PubValue::updateSecureValues(changes);
            // Reached only when both writes went through, so a failure that finds this true came
            // from ending the transaction.
            storeWritten = true;
        });
        // The stored request is dropped only after a successful save; a failed one leaves it in
        // place.
        PubValue::Payload.clear();
    } catch (const std::exception &error) {
        qCWarning(settingsPageLog) << "The settings could not be saved:" << error.what();
        // The database takes back its own row, but the store is not part of its transaction and
        // has to be restored by hand. A failure here is only logged, so that the first error is
        // still the one reported.
        if (storeWritten) {
            try {
                PubValue::updateSecureValues(stored);
            } catch (const std::exception &undo) {
                qCWarning(settingsPageLog) << "The stored settings could not be put back:" << undo.what();
            }
        }
        // What the screen shows must be what the next optimization will use.
        loadValues();
        // Sent after the reload, so receivers find the page's values already replaced.
        Q_EMIT saveFailed(I18n::t(Failure::savingKey(error)));
    }
}

QString SettingsPage::leavingEvent()
{
    // Reading the flag also clears it, so a second call gives "complete".
    if (std::exchange(PubValue::RETURN_TO_NEW_PROJECT_PAGE, false))
        return u"newProject"_s;
    return u"complete"_s;
}
