/*
 * Records drawing calls as commands in two layers and replays them through one QPainter when a
 * page is done. newPage() and finish() both end in flush(), which opens the painter for the first
 * page and adds a sheet for later ones. Texts are laid out when they are recorded, so their widths
 * are known before any painter exists. Commands turn the upward y into paper coordinates only as
 * they run. finish() closes the document and has to be the last call.
 */
#include "report/PdfCanvas.h"

#include "ui/theme/Fonts.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <stdexcept>

namespace {

// Paper y grows downward.
double paperY(double y)
{
    return PdfCanvas::PageHeight - y;
}

QPen pen(QColor color, double width)
{
    // With Qt's default square cap each line would reach half its width past both end points; the
    // flat cap stops exactly there.
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A one-line layout of the text at its natural width, starting at x 0 with its baseline at y 0.
struct LaidOut
{
    std::unique_ptr<QTextLayout> layout;
    double width = 0;
    double ascent = 0;
};

LaidOut layOut(const QString &text, int size, PdfCanvas::Direction direction)
{
    LaidOut out;
    out.layout = std::make_unique<QTextLayout>(text, PdfCanvas::font(size));
    // AlignAbsolute keeps left meaning left for right-to-left text too, which would otherwise move
    // to the other end of the line.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(direction == PdfCanvas::Direction::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    out.layout->setTextOption(option);
    out.layout->beginLayout();
    QTextLine line = out.layout->createLine();
    if (line.isValid()) {
        // The first, very wide line only serves to measure the natural width. The line is then
        // narrowed to it, with one point to spare so that rounding cannot cut the text.
        line.setLineWidth(1e6);
        out.width = line.naturalTextWidth();
        line.setLineWidth(out.width + 1);
        out.ascent = line.ascent();
        // A line is positioned by its top edge, so raising it by the ascent puts the baseline at y
        // 0.
        line.setPosition({0, -out.ascent});
    }
    out.layout->endLayout();
    return out;
}

// Makes text bold by stroking the glyph outlines over the normal fill. It uses the colour of the
// painter's current pen, so that has to be set first.
void strokeGlyphs(QPainter &painter, const QTextLayout &layout, QPointF origin, double width)
{
    QPainterPath outline;
    for (const QGlyphRun &glyphs : layout.glyphRuns()) {
        const QRawFont raw = glyphs.rawFont();
        const QList<quint32> indexes = glyphs.glyphIndexes();
        const QList<QPointF> positions = glyphs.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            outline.addPath(raw.pathForGlyph(indexes[i]).translated(positions[i]));
    }
    painter.save();
    painter.translate(origin);
    painter.strokePath(outline, pen(painter.pen().color(), width));
    painter.restore();
}

} // namespace

// Members are destroyed in reverse order: the painter goes before the writer it paints on, and the
// writer before the buffer it fills. Keep this order.
struct PdfCanvas::Writer
{
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
};

PdfCanvas::PdfCanvas(const QString &title)
    : m_writer(std::make_unique<Writer>())
{
    m_writer->buffer.open(QIODevice::WriteOnly);
    m_writer->pdf = std::make_unique<QPdfWriter>(&m_writer->buffer);
    // At 72 dots per inch one painter unit is one point, so the canvas coordinates need no
    // scaling.
    m_writer->pdf->setResolution(72);
    m_writer->pdf->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    m_writer->pdf->setTitle(title);
    m_writer->pdf->setCreator(QStringLiteral("Tavrin"));
}

PdfCanvas::~PdfCanvas()
{
    // The painter is still active when pages were written but finish() was not reached, for
    // example after an exception.
    if (m_writer->painter.isActive())
        m_writer->painter.end();
}

QFont PdfCanvas::font(int size)
{
    Fonts::install();
    QFont font(Fonts::reportFamily());
    // A pixel size is independent of the screen's resolution, so widths measured here match the
    // page, where a pixel is a point.
    font.setPixelSize(size);
    // Every glyph comes from the one embedded face, and widths are the face's own.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool PdfCanvas::fontIsLoaded()
{
    // QFontInfo describes the font actually matched, so a substitute for a missing face shows up
    // as another family.
    return QFontInfo(font(10)).family() == Fonts::reportFamily();
}

double PdfCanvas::textWidth(const QString &text, int size)
{
    return layOut(text, size, Direction::LeftToRight).width;
}

double PdfCanvas::ascent(int size)
{
    return QFontMetricsF(font(size)).ascent();
}

double PdfCanvas::lineHeight(int size)
{
    const QFontMetricsF metrics(font(size));
    return metrics.ascent() + metrics.descent();
}

PdfCanvas::Direction PdfCanvas::directionOf(const QString &text)
{
    return text.isRightToLeft() ? Direction::RightToLeft : Direction::LeftToRight;
}

void PdfCanvas::newPage()
{
    // Writes the page just completed; the new one begins as two empty layers, so two calls in a
    // row add no blank sheet.
    if (!pageIsEmpty())
        flush();
}

void PdfCanvas::flush()
{
    QPainter &painter = m_writer->painter;
    // Beginning to paint already provides the first sheet; newPage() here would leave it blank.
    if (m_pages == 0) {
        if (!painter.begin(m_writer->pdf.get()))
            throw std::runtime_error("The PDF writer cannot be opened");
        painter.setRenderHint(QPainter::Antialiasing);
    } else {
        m_writer->pdf->newPage();
    }
    ++m_pages;
    for (Layer *layer : {&m_under, &m_over}) {
        // Pens, clips and transforms set by one layer must not carry over into the next.
        painter.save();
        for (const Layer::Command &command : layer->m_commands)
            command(painter);
        painter.restore();
        layer->m_commands.clear();
    }
}

QByteArray PdfCanvas::finish()
{
    if (!pageIsEmpty())
        flush();
    if (m_pages == 0)
        throw std::runtime_error("The document has no pages");
    // Ending the painter completes the PDF in the buffer, so the bytes may be read only after
    // this.
    m_writer->painter.end();
    m_writer->buffer.close();
    return m_writer->buffer.data();
}

void PdfCanvas::Layer::fillRect(double x, double y, double width, double height, QColor color)
{
    // y is the bottom edge, while QRectF wants the top: y 100 with height 30 gives paper y 842 -
    // 130 = 712.
    add([=](QPainter &painter) { painter.fillRect(QRectF(x, paperY(y + height), width, height), color); });
}

void PdfCanvas::Layer::strokeRect(double x, double y, double width, double height, QColor color, double lineWidth)
{
    add([=](QPainter &painter) {
        painter.setPen(pen(color, lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(x, paperY(y + height), width, height));
    });
}

void PdfCanvas::Layer::line(double x1, double y1, double x2, double y2, QColor color, double lineWidth)
{
    add([=](QPainter &painter) {
        painter.setPen(pen(color, lineWidth));
        painter.drawLine(QPointF(x1, paperY(y1)), QPointF(x2, paperY(y2)));
    });
}

void PdfCanvas::Layer::save()
{
    add([](QPainter &painter) { painter.save(); });
}

void PdfCanvas::Layer::restore()
{
    add([](QPainter &painter) { painter.restore(); });
}

void PdfCanvas::Layer::clip(double x, double y, double width, double height)
{
    // Replaces an earlier clip and holds until restore(), so put it between save() and restore().
    add([=](QPainter &painter) { painter.setClipRect(QRectF(x, paperY(y + height), width, height)); });
}

void PdfCanvas::Layer::phrase(const QString &text, int size, bool bold, QColor color, Align align, double x, double y,
                              Direction direction)
{
    if (text.isEmpty())
        return;
    // Shared because std::function needs a copyable command, and LaidOut holds a unique_ptr.
    auto laid = std::make_shared<LaidOut>(layOut(text, size, direction));
    // A text 40 points wide at x 100 starts at 100, 80 or 60 for Left, Center and Right.
    const double left = align == Align::Left ? x : align == Align::Center ? x - laid->width / 2 : x - laid->width;
    add([=](QPainter &painter) {
        painter.setPen(color);
        const QPointF origin(left, paperY(y));
        laid->layout->draw(&painter, origin);
        if (bold)
            strokeGlyphs(painter, *laid->layout, origin, size / 30.0);
    });
}

void PdfCanvas::Layer::run(const QString &text, int size, QColor color, double x, double y, bool vertical)
{
    if (text.isEmpty())
        return;
    auto laid = std::make_shared<LaidOut>(layOut(text, size, Direction::LeftToRight));
    add([=](QPainter &painter) {
        painter.save();
        painter.setPen(color);
        // Moving the origin before turning makes (x, y) the pivot; the centring offset then runs
        // along the turned baseline.
        painter.translate(x, paperY(y));
        if (vertical)
            painter.rotate(-90);
        laid->layout->draw(&painter, QPointF(-laid->width / 2, 0));
        painter.restore();
    });
}
