#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// An A4 document in memory over QPdfWriter, in points with the origin at the bottom-left corner and y up. Each page
// has an under-layer and an over-layer, replayed in that order when the page is done. A page on which nothing was
// drawn is never written.
class PdfCanvas
{
public:
    static constexpr double PageWidth = 595;
    static constexpr double PageHeight = 842;

    enum class Align { Left, Center, Right };
    enum class Direction { LeftToRight, RightToLeft };

    class Layer
    {
    public:
        void fillRect(double x, double y, double width, double height, QColor color);
        void strokeRect(double x, double y, double width, double height, QColor color, double lineWidth);
        void line(double x1, double y1, double x2, double y2, QColor color, double lineWidth);
        void save();
        void restore();
        void clip(double x, double y, double width, double height);
        // A shaped phrase whose baseline starts, centres or ends at (x, y). Bold fills and also strokes the glyphs.
        void phrase(const QString &text, int size, bool bold, QColor color, Align align, double x, double y,
                    Direction direction);
        // The glyphs in their stored order, centred on x with the baseline at y, turned a quarter counter-clockwise
        // about (x, y) when vertical.
        void run(const QString &text, int size, QColor color, double x, double y, bool vertical = false);

    private:
        friend class PdfCanvas;
        using Command = std::function<void(QPainter &)>;
        void add(Command command) { m_commands.push_back(std::move(command)); }
        std::vector<Command> m_commands;
    };

    explicit PdfCanvas(const QString &title = {});
    ~PdfCanvas();

    // The report's one face at a size in points.
    static QFont font(int size);
    static bool fontIsLoaded();
    static double textWidth(const QString &text, int size);
    // The face's line at a size: what a reader of the page takes as the box of a word.
    static double ascent(int size);
    static double lineHeight(int size);
    // The direction that the text's own first letters give, as the screen lays out a label.
    static Direction directionOf(const QString &text);

    Layer &under() { return m_under; }
    Layer &over() { return m_over; }
    bool pageIsEmpty() const { return m_under.m_commands.empty() && m_over.m_commands.empty(); }
    // Keeps the current page when nothing was drawn on it yet.
    void newPage();
    // Throws std::runtime_error when no page holds anything.
    QByteArray finish();

private:
    void flush();

    struct Writer;
    std::unique_ptr<Writer> m_writer;
    Layer m_under;
    Layer m_over;
    int m_pages = 0;
};
