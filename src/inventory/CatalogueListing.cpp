/*
 * Loads the catalogue into grid rows once, shows those of one mode, and writes edits back to the
 * database. Cells change a row's values in place, and m_stored holds the texts last read or
 * written, so commitPending() finds edits by comparing the two. Writes pass through write(), which
 * reports a failure as a message; store() refreshes m_stored after a success alone. A mode change
 * commits pending edits before it switches the rows shown.
 */
#include "inventory/CatalogueListing.h"

#include "core/Guarded.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "ui/inputs/TextRules.h"

using namespace Qt::StringLiterals;

namespace {

// The fields compared for pending edits. Rotation is absent because storeRotation() writes it at
// once.
const QStringList typedFields{u"label"_s, u"price"_s, u"width"_s, u"height"_s};

// The kind of cell that edits the field.
TextRules::CatalogueKind kindOf(const QString &field)
{
    if (field == u"label")
        return TextRules::CatalogueName;
    return field == u"price" ? TextRules::CataloguePrice : TextRules::CatalogueNumber;
}

} // namespace

CatalogueListing::CatalogueListing(QObject *parent)
    : QObject(parent)
{
    // An unreadable database leaves the catalogue empty.
    guardedRead("Catalogue", [this] { readProducts(); });
}

void CatalogueListing::readProducts()
{
    DbTransaction &db = DbTransaction::getInstance();
    const QList<SettingsRow> settings = db.loadFanniSettings();
    if (!settings.isEmpty() && settings.first().unit == u"MM")
        m_unit = u"MM"_s;
    // With a current project made of bars the screen opens on mode 2; otherwise it keeps mode 1.
    if (PubValue::PROJECT_ID > 0) {
        const QList<OrderRow> project = db.getOrder(PubValue::PROJECT_ID).rows();
        if (!project.isEmpty() && project.first().typeOptimal == int(ProjectKind::Bars))
            m_mode = 2;
    }
    for (const ProductRow &product : db.loadProducts().rows()) {
        // Other types are left out, as neither mode would show them.
        if (product.type != 1 && product.type != 2)
            continue;
        auto *row = new GridRowItem(this);
        row->insert(u"id"_s, product.id);
        row->insert(u"label"_s, product.name);
        row->insert(u"price"_s, product.price);
        row->insert(u"width"_s, Numbers::toText(product.width));
        row->insert(u"height"_s, Numbers::toText(product.height));
        row->insert(u"isRotate"_s, ProductRow::rotates(product.isRotate));
        row->insert(u"type"_s, product.type);
        m_all.append(row);
        markStored(row);
    }
}

// Must follow a read or a successful write of the row. Called earlier, it would make an unsaved
// edit look stored, and commitPending() would pass over it.
void CatalogueListing::markStored(const GridRowItem *row)
{
    QHash<QString, QString> &stored = m_stored[row];
    for (const QString &field : typedFields)
        stored.insert(field, row->value(field).toString());
}

void CatalogueListing::setMode(int mode)
{
    // Any value but 2 counts as 1, so rows() always compares with a type that readProducts()
    // keeps.
    mode = mode == 2 ? 2 : 1;
    if (mode == m_mode)
        return;
    // The toggles take no focus: the edit under way ends as the focus leaving would end it, before the rows go.
    commitPending();
    m_mode = mode;
    Q_EMIT modeChanged();
}

QVariantList CatalogueListing::rows() const
{
    QVariantList out;
    for (GridRowItem *row : m_all)
        if (row->value(u"type"_s).toInt() == m_mode)
            out.append(QVariant::fromValue(row));
    return out;
}

// Sizes are held in the row as text and parsed back to numbers here. After a refused write the
// stored texts stay as they were, so the row still differs and the next commitPending() tries it
// again.
void CatalogueListing::store(GridRowItem *row)
{
    if (!row)
        return;
    ProductRow product;
    product.id = row->value(u"id"_s).toLongLong();
    product.name = row->value(u"label"_s).toString();
    product.price = row->value(u"price"_s).toString();
    product.width = Numbers::finiteOr(Numbers::fromText(row->value(u"width"_s).toString()));
    product.height = Numbers::finiteOr(Numbers::fromText(row->value(u"height"_s).toString()));
    product.isRotate = row->value(u"isRotate"_s).toBool() ? u"true"_s : u"false"_s;
    product.type = row->value(u"type"_s).toInt();
    if (write([&] { DbTransaction::getInstance().updateProduct(product); }))
        markStored(row);
}

void CatalogueListing::storeRotation(GridRowItem *row, bool rotate)
{
    if (!row)
        return;
    row->insert(u"isRotate"_s, rotate);
    write([&] { DbTransaction::getInstance().updateRotateProduct(row->value(u"id"_s).toLongLong(), rotate); });
}

void CatalogueListing::commitPending()
{
    for (GridRowItem *row : std::as_const(m_all)) {
        const QHash<QString, QString> stored = m_stored.value(row);
        bool typed = false;
        for (const QString &field : typedFields) {
            const TextRules::CatalogueKind kind = kindOf(field);
            const QString text = row->value(field).toString();
            const QString was = stored.value(field);
            // A cell may put the display form of a stored value into the row. Text equal to that
            // form is no edit, so merely viewing a row writes nothing.
            if (text == was || text == TextRules::catalogueShown(kind, was))
                continue;
            // Cleaned as the cell's commit cleans it; an emptied name keeps the stored one, which is no change.
            row->insert(field, TextRules::catalogueCleaned(kind, text, was));
            // A changed price or size always marks the row, even when emptied; a name does so
            // unless it was emptied. A row with an emptied name and a new price is therefore still
            // stored, with its cleaned name.
            typed = typed || kind != TextRules::CatalogueName || !text.isEmpty();
        }
        if (typed)
            store(row);
    }
}

bool CatalogueListing::write(const std::function<void()> &work)
{
    return guarded("Catalogue", work, [this](const QString &key) { Q_EMIT message(I18n::t(key)); });
}

// Reading the flag also clears it: the first call after it was set gives "newProject", the next
// gives "complete".
QString CatalogueListing::backEvent()
{
    if (PubValue::RETURN_TO_NEW_PROJECT_PAGE) {
        PubValue::RETURN_TO_NEW_PROJECT_PAGE = false;
        return u"newProject"_s;
    }
    return u"complete"_s;
}
