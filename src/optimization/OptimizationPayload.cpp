/*
 * Writes an optimization request as JSON text, with one small writer for each record type and a
 * shared one for lists, whose texts OptimizationPayload::toJson joins into four top-level members.
 * The writers hold no state and check nothing: values go out as the payload holds them, so any
 * adjustment has to be made before toJson runs. The order of the add calls belongs to the format,
 * since runs are compared by this text.
 */
#include "optimization/OptimizationPayload.h"

#include "optimization/JsonText.h"

using namespace Qt::StringLiterals;

namespace {

// A side without a band still gives a whole object, from the defaults of PieceBound: Id 0, an
// empty name and Value 0.
QString bound(const PieceBound &bound)
{
    return JsonText::Object()
        .add(u"Id", JsonText::number(bound.id))
        .add(u"Name", JsonText::string(bound.name))
        .add(u"Value", JsonText::number(bound.value))
        .text();
}

// The four keys are added even where a trim holds no value, so the shape of the object does not
// depend on which trims are set.
QString gutter(const PayloadGutter &gutter)
{
    return JsonText::Object()
        .add(u"Left", JsonText::number(gutter.left))
        .add(u"Right", JsonText::number(gutter.right))
        .add(u"Top", JsonText::number(gutter.top))
        .add(u"Bot", JsonText::number(gutter.bot))
        .text();
}

// Items are written in list order, so the same pieces in another order make another text. An empty
// list gives "[]", two items "[a,b]" without blanks.
template <typename T, typename Write>
QString array(const QList<T> &items, Write write)
{
    QStringList texts;
    texts.reserve(items.size());
    for (const T &item : items)
        texts.append(write(item));
    return u'[' + texts.join(u',') + u']';
}

QString piece(const PayloadPiece &piece)
{
    return JsonText::Object()
        .add(u"IdProduct", JsonText::number(piece.idProduct))
        .add(u"Width", JsonText::number(piece.width))
        .add(u"Height", JsonText::number(piece.height))
        .add(u"Count", JsonText::number(piece.count))
        .add(u"Code", JsonText::nullableString(piece.code))
        .add(u"IsRotate", JsonText::boolean(piece.isRotate))
        .add(u"BoundLeft", bound(piece.boundLeft))
        .add(u"BoundRight", bound(piece.boundRight))
        .add(u"BoundTop", bound(piece.boundTop))
        .add(u"BoundBot", bound(piece.boundBot))
        .text();
}

// For a bar job, the check in OptimizeAction.cpp has already set trimTop and trimBottom to 0 on
// these sheets.
QString sheet(const PayloadSheet &sheet)
{
    return JsonText::Object()
        .add(u"IdProduct", JsonText::number(sheet.idProduct))
        .add(u"Width", JsonText::number(sheet.width))
        .add(u"Height", JsonText::number(sheet.height))
        .add(u"Code", JsonText::string(sheet.code))
        .add(u"Count", JsonText::number(sheet.count))
        .add(u"Priority", JsonText::number(sheet.priority))
        .add(u"TrimLeft", JsonText::number(sheet.trimLeft))
        .add(u"TrimRight", JsonText::number(sheet.trimRight))
        .add(u"TrimTop", JsonText::number(sheet.trimTop))
        .add(u"TrimBottom", JsonText::number(sheet.trimBottom))
        .text();
}

QString info(const PayloadInfo &info)
{
    return JsonText::Object()
        .add(u"Name", JsonText::string(info.name))
        .add(u"IdProduct", JsonText::number(info.idProduct))
        .add(u"IsRotate", JsonText::boolean(info.isRotate))
        .add(u"Price", JsonText::string(info.price))
        .text();
}

// Not named "setting", as inside toJson the member of that name would hide the function. JSON keys
// are case-sensitive, so the small c of cuttingOrigin matters as much as the capitals of the
// others.
QString settingText(const PayloadSetting &s)
{
    return JsonText::Object()
        .add(u"ManulGutter", gutter(s.manulGutter))
        .add(u"AutoGutter", gutter(s.autoGutter))
        .add(u"MinEdge", JsonText::number(s.minEdge))
        .add(u"Thickness", JsonText::number(s.thickness))
        .add(u"ThicknessBranch", JsonText::number(s.thicknessBranch))
        .add(u"WeastWidth", JsonText::number(s.weastWidth))
        .add(u"WeastHeight", JsonText::number(s.weastHeight))
        .add(u"WeastWidthBranch", JsonText::number(s.weastWidthBranch))
        .add(u"MinimumOneDimensionalRemnantLength", JsonText::number(s.minimumOneDimensionalRemnantLength))
        .add(u"Unit", JsonText::nullableString(s.unit))
        .add(u"SheetPriority", JsonText::nullableString(s.sheetPriority))
        .add(u"PiecePriority", JsonText::nullableString(s.piecePriority))
        .add(u"LessThan", JsonText::number(s.lessThan))
        .add(u"IsRotateManual", JsonText::boolean(s.isRotateManual))
        .add(u"IsDecAutoBoundPiece", JsonText::boolean(s.isDecAutoBoundPiece))
        .add(u"cuttingOrigin", JsonText::string(s.cuttingOrigin))
        .text();
}

} // namespace

QString OptimizationPayload::toJson() const
{
    return JsonText::Object()
        .add(u"Pieces", array(pieces, piece))
        .add(u"Sheets", array(sheets, sheet))
        .add(u"Infos", array(infos, info))
        .add(u"Setting", settingText(setting))
        .text();
}
