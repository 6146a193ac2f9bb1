/*
 * Turns a stored row into a map of fields for editing, beside a second map with the texts of its
 * inputs. The factories first normalise the stored values into a hash; addInputs() then derives
 * the input names and first texts from it and fills both maps. Later queries read the maps afresh,
 * so a changed field changes their answers. The texts are seeded once and do not follow later
 * changes of the fields.
 */
#include "ui/grid/GridRowItem.h"

#include "core/Numbers.h"
#include "localization/I18n.h"

using namespace Qt::StringLiterals;

namespace {

// Booleans go first because their text is a word, not a number. Other values are read through
// their trimmed text, so 1 and " 1 " compare alike.
double number(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return Numbers::finiteOr(Numbers::fromText(value.toString().trimmed()), 0);
}

// Spaces alone count as blank, but 0 does not: a stored zero is a real value and gets no fallback.
bool blank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// The fields with an input on a stock row; a piece row has just the first four.
const QStringList stockInputs{u"width"_s,   u"height"_s,     u"count"_s,    u"label"_s,    u"priority"_s,
                              u"trimTop"_s, u"trimBottom"_s, u"trimLeft"_s, u"trimRight"_s};

// The field must not be empty, as its first character is replaced. It is taken by value, so the
// caller's string stays as it was.
QString capitalised(QString field)
{
    field[0] = field[0].toUpper();
    return field;
}

} // namespace

// Passing `this` picks the base constructor meant for derived classes, which lets QML see this
// class's own properties and methods beside the map's keys. The texts are a child and go with the
// row.
GridRowItem::GridRowItem(QObject *parent)
    : QQmlPropertyMap(this, parent)
    , m_texts(new QQmlPropertyMap(this))
{
}

GridRowItem *GridRowItem::piece(const QVariantMap &stored, QObject *parent)
{
    auto *row = new GridRowItem(parent);
    // All fields in one change of the map, as for stock rows.
    row->addInputs({u"width"_s, u"height"_s, u"count"_s, u"label"_s}, pieceFields(stored));
    return row;
}

// Each listed name gets a key even when the stored row lacks it; names outside the list are left
// out.
QVariantHash GridRowItem::pieceFields(const QVariantMap &stored)
{
    QVariantHash fields;
    for (const char *field : {"id", "width", "height", "count", "label", "isEnable", "productId", "typeRotate"})
        fields.insert(QString::fromLatin1(field), stored.value(QString::fromLatin1(field)));
    fields.insert(u"isSheet"_s, stored.value(u"isSheet"_s, 0));
    // Edge flags become exactly 1 or 0: true and "1" give 1, while 2 or a missing value gives 0.
    for (const char *side : {"edgeTop", "edgeBottom", "edgeLeft", "edgeRight"})
        fields.insert(QString::fromLatin1(side), number(stored.value(QString::fromLatin1(side))) == 1 ? 1 : 0);
    fields.insert(u"edgeSize"_s, number(stored.value(u"edgeSize"_s)) == 4 ? 4 : 2);
    fields.insert(u"isVisible"_s, true);
    return fields;
}

QVariantHash GridRowItem::stockFields(const QVariantMap &stored, int selectedType, const QVariantMap &settings)
{
    QVariantHash fields;
    for (const char *field : {"id", "width", "height", "count", "productId", "priority"})
        fields.insert(QString::fromLatin1(field), stored.value(QString::fromLatin1(field)));
    // The selected type fills in only for a blank one; a stored type wins.
    fields.insert(u"type"_s, blank(stored.value(u"type"_s)) ? QVariant(selectedType) : stored.value(u"type"_s));
    fields.insert(u"isEnable"_s, true);
    fields.insert(u"isSheet"_s, 1);
    fields.insert(u"isVisible"_s, true);
    const QVariant label = stored.value(u"label"_s);
    fields.insert(u"label"_s, label.isNull() ? QString() : label.toString());
    for (const char *side : {"Top", "Bottom", "Left", "Right"}) {
        const QString name = u"trim"_s + QString::fromLatin1(side);
        const QVariant own = stored.value(name);
        const QVariant fixed = settings.value(u"fixed_"_s + QString::fromLatin1(side).toLower());
        // The row's own trim comes first, then the fixed one, then 0. With a fixed trim of 10, a
        // stored 0 stays 0 but an empty text gives 10.
        fields.insert(name, !blank(own) ? own : !blank(fixed) ? fixed : QVariant(0));
    }
    return fields;
}

GridRowItem *GridRowItem::stock(const QVariantMap &stored, int selectedType, const QVariantMap &settings,
                                QObject *parent, bool added)
{
    auto *row = new GridRowItem(parent);
    // Each new name rebuilds the map's type, so the fields go in at once.
    row->addInputs(stockInputs, stockFields(stored, selectedType, settings));
    // Must follow addInputs(), which fills the list and the texts read here. Only the texts get
    // the 0; the fields keep their empty values.
    if (added)
        for (const QString &field : row->inputFields())
            if (field != u"label" && row->m_texts->value(field).toString().isEmpty())
                row->m_texts->insert(field, u"0"_s);
    return row;
}

void GridRowItem::addInputs(const QStringList &fields, QVariantHash values)
{
    // On a new row the id is still only in the passed values, so they are searched before the map.
    // Id 17 and field `width` store "17Width" under `widthName`.
    const QString id = Numbers::jsonToText(
        QJsonValue::fromVariant(values.contains(u"id"_s) ? values.value(u"id"_s) : value(u"id"_s)));
    QVariantHash texts;
    for (const QString &field : fields) {
        values.insert(field + u"Name"_s, id + capitalised(field));
        texts.insert(field, inputText(values.contains(field) ? values.value(field) : value(field)));
    }
    values.insert(u"inputFields"_s, fields);
    insert(values);
    m_texts->insert(texts);
}

// The type counts only once `isSheet` is 1; a row without that flag is a piece whatever its type.
GridRowItem::Kind GridRowItem::kind() const
{
    if (number(value(u"isSheet"_s)) != 1)
        return Kind::Piece;
    return number(value(u"type"_s)) == 2 ? Kind::ProfileStock : Kind::SheetStock;
}

QStringList GridRowItem::inputFields() const
{
    return value(u"inputFields"_s).toStringList();
}

// Must build names by the same rule as addInputs(), but reads the id at the time of the call.
QString GridRowItem::inputName(const QString &field) const
{
    return Numbers::jsonToText(QJsonValue::fromVariant(value(u"id"_s))) + capitalised(field);
}

bool GridRowItem::isEnabled() const
{
    return number(value(u"isEnable"_s)) != 0;
}

bool GridRowItem::edgeOn(const QString &side) const
{
    return number(value(side)) == 1;
}

// The error flag itself stays set while the row is disabled, so enabling the row shows it again.
bool GridRowItem::inError() const
{
    return value(u"hasDimensionError"_s).toBool() && isEnabled();
}

QString GridRowItem::edgeSizeText() const
{
    return number(value(u"edgeSize"_s)) == 4 ? u"4"_s : u"2"_s;
}

QString GridRowItem::deleteTitle() const
{
    switch (kind()) {
    case Kind::ProfileStock:
        return I18n::t(u"store.delete.branchTitle"_s);
    case Kind::SheetStock:
        return I18n::t(u"store.delete.sheetTitle"_s);
    case Kind::Piece:
        break;
    }
    return I18n::t(u"store.delete.pieceTitle"_s);
}

QString GridRowItem::deleteQuestion() const
{
    // The sizes as the user has typed them, which the stored ones may still lag: no grouping, no unit.
    const auto size = [this](const QString &field) {
        // Tests for the key, not for an empty text: an input that the user has cleared stays empty
        // in the question.
        return m_texts->contains(field) ? m_texts->value(field).toString() : value(field).toString();
    };
    const QString width = size(u"width"_s);
    const bool oneSize = kind() == Kind::ProfileStock || value(u"oneSize"_s).toBool();
    // Height comes before width: width 50 and height 30 read 30×50, and a row with one size reads
    // 50.
    const QString sizes = oneSize ? width : size(u"height"_s) + u'\u00D7' + width;
    const char *key = kind() == Kind::ProfileStock ? "store.delete.branchQuestion"
        : kind() == Kind::SheetStock               ? "store.delete.sheetQuestion"
                                                   : "store.delete.pieceQuestion";
    return I18n::t(QString::fromLatin1(key)) + u' ' + sizes + u' ' + I18n::t(u"store.delete.confirm"_s);
}

QString GridRowItem::inputText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return Numbers::toText(value.toDouble());
    return value.toString();
}
