/*
 * Checks that XlsxReader ends with rows or a known Failure on damaged input, driven by one seeded
 * generator. A third of the runs damage a finished archive, which tests the unpacking; the others
 * damage one XML part and pack it afresh, so the fault lies inside a well-formed archive. The
 * generator is shared by all runs and not reset between them, so an input depends on the seed and
 * on the runs before it.
 */
#include "workbook/XlsxReader.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "support/Testing.h"
#include "workbook/Archives.h"
#include "workbook/XlsxWorkbook.h"

#include <QDeadlineTimer>
#include <random>

using namespace Qt::StringLiterals;

// Mutates small workbooks and reads each result: the reader must answer "invalid", "limit" or rows, never crash.
// TAVRIN_FUZZ_SEED, TAVRIN_FUZZ_ITERATIONS and TAVRIN_FUZZ_SECONDS lengthen a run beyond the short one here.

namespace {

// The visible sheet comes second and has the relationship rId1, while the hidden one names an rId2
// that has no relationship, so an undamaged read must skip the hidden sheet. The cells cover
// shared, rich and inline text, an error, a formula and places left to be counted.
QList<std::pair<QByteArray, QByteArray>> seedParts()
{
    return {
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
         R"(<sheet name="h" sheetId="1" state="hidden" r:id="rId2"/><sheet name="v" sheetId="2" r:id="rId1"/>)"
         R"(</sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" )"
         R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
         R"(Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/sharedStrings.xml",
         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3">)"
         R"(<si><t>Width</t></si><si><r><rPr><b/></rPr><t xml:space="preserve">Left </t></r><r><t>door</t></r>)"
         R"(<rPh><t>x</t></rPh></si><si><t>طول</t></si></sst>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
         R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c t="s"><v>2</v></c></row>)"
         R"(<row r="3"><c r="A3"><v>12.5</v></c><c r="C3" t="e"><v>#N/A</v></c><c><f>A3</f><v>12.5</v></c>)"
         R"(<c r="E3" t="inlineStr"><is><r><t>in</t></r><t>line</t></is></c></row><row><c r="IV4"/></row>)"
         R"(</sheetData></worksheet>)"},
    };
}

const QByteArray tokens[] = {"<",          ">",           "/>",        "</row>", "<row>",       "<c>",
                             "<r>",        "<t>",         "</t>",      "r=\"",   "t=\"s\"",     "&amp;",
                             "&#0;",       "\xFF",        "<!DOCTYPE", "PK",     "\x05\x06",    "\xFF\xFF\xFF\xFF",
                             "ZZZZZZZZZZ", "99999999999", "<![CDATA[", "<?x?>",  "xmlns:a=\"\""};

QByteArray mutated(QByteArray bytes, std::mt19937 &random)
{
    // Gives 0 to bound - 1. A bound of 0, as from empty bytes, is raised to 1, since a remainder
    // by zero is undefined.
    const auto pick = [&](qsizetype bound) { return qsizetype(random() % quint32(qMax<qsizetype>(bound, 1))); };
    const int steps = 1 + int(random() % 4);
    for (int step = 0; step < steps; ++step) {
        // May equal the size, which appends in the inserting cases and changes nothing when
        // removing or truncating; the two cases that write a byte must therefore check it first.
        const qsizetype at = pick(bytes.size() + 1);
        switch (random() % 6) {
        case 0:
            if (at < bytes.size())
                bytes[at] = char(random());
            break;
        case 1:
            if (at < bytes.size())
                bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
            break;
        case 2:
            bytes.remove(at, 1 + pick(16));
            break;
        case 3:
            bytes.insert(at, tokens[pick(std::size(tokens))]);
            break;
        case 4:
            bytes.insert(at, bytes.mid(pick(bytes.size()), 1 + pick(64)));
            break;
        case 5:
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

// An unset variable reads as an empty string, which does not convert, so it gets the fallback just
// as a malformed number does.
qint64 setting(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

TEST(XlsxReaderFuzz, AnswersEveryMutationWithRowsOrAFailure)
{
    const auto seed = quint32(setting("TAVRIN_FUZZ_SEED", 20261229));
    const qint64 iterations = setting("TAVRIN_FUZZ_ITERATIONS", 3000);
    const qint64 seconds = setting("TAVRIN_FUZZ_SECONDS", -1);
    const QDeadlineTimer deadline
        = seconds < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(seconds * 1000);
    std::mt19937 random(seed);

    const QList<std::pair<QByteArray, QByteArray>> parts = seedParts();
    const QByteArray written
        = XlsxWorkbook::write({{u"width"_s, u"W"_s}, {u"label"_s, u"L"_s}}, {{1, u"a"_s}, {QVariant(), 2.5}}, true);
    const QByteArray archives[] = {written, workbookArchive(parts), AtomicFile::read(TAVRIN_FIXTURES "/calc.xlsx"_L1),
                                   AtomicFile::read(TAVRIN_FIXTURES "/python.xlsx"_L1)};
    qint64 read = 0;
    qint64 runs = 0;
    // With no time given, the count of iterations ends the loop; with TAVRIN_FUZZ_SECONDS of 0 or
    // more the clock alone does, and the iterations are ignored.
    for (; deadline.isForever() ? runs < iterations : !deadline.hasExpired(); ++runs) {
        QByteArray bytes;
        // Runs 0, 3, 6 and 9 take the four archives in turn, and run 12 starts again with the
        // first.
        if (runs % 3 == 0) {
            // The archive itself.
            bytes = mutated(archives[(runs / 3) % std::size(archives)], random);
        } else {
            // One part, packed with a sound checksum, so that the XML reading is what meets the fault.
            QList<std::pair<QByteArray, QByteArray>> changed = parts;
            auto &part = changed[qsizetype(random() % quint32(changed.size()))];
            part.second = mutated(part.second, random);
            bytes = workbookArchive(changed);
        }
        try {
            XlsxReader(bytes).rows();
            ++read;
        } catch (const Failure &failure) {
            // The assertion ends the test at the first unknown message. To see that run again,
            // start from the printed seed and pass through the runs before it, as they advance the
            // generator.
            ASSERT_THAT(failure.message(), testing::AnyOf(u"invalid"_s, u"limit"_s))
                << "seed " << seed << " run " << runs;
        }
    }
    RecordProperty("runs", int(runs));
    std::printf("%lld mutated workbooks, %lld of them read\n", qlonglong(runs), qlonglong(read));
}
