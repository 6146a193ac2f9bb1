/*
 * Runs ZipReader against archives built in memory, from well-formed ones to ones broken in a
 * single place. An ArchiveEntry goes into an Archive, whose bytes() output is given to the
 * reader's constructor, and entries are then fetched by name with read(). Refusals arrive as a
 * thrown Failure, which the helpers turn into its message so that a whole table of cases can be
 * compared with "invalid". Limits are tried from both sides, with the largest accepted value and
 * one just past it.
 */
#include "workbook/ZipReader.h"

#include "core/Failure.h"
#include "support/Testing.h"
#include "workbook/Archives.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 MiB = 1024 * 1024;

// An empty result means the action threw no Failure. Exceptions of other types are not caught here
// and fail the test by themselves.
QString failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

QString openFailure(const QByteArray &bytes)
{
    // The braces matter: with parentheses this statement would declare a variable named bytes
    // instead of opening the archive.
    return failureOf([&] { ZipReader{bytes}; });
}

// A Failure from opening and one from reading come back alike, so use openFailure where the
// constructor itself must refuse.
QString readFailure(const QByteArray &bytes, const QString &name = u"a"_s)
{
    return failureOf([&] { ZipReader(bytes).read(name); });
}

Archive one(ArchiveEntry entry)
{
    return Archive{{std::move(entry)}};
}

} // namespace

TEST(ZipReader, FindsTheEndRecordAndReadsStoredAndPackedEntries)
{
    Archive archive{{{"a", "stored"}, {"b", QByteArray(100000, 'x') + "end", true}, {"ünï", "named in UTF-8"}}};
    // The false signature lies nearer the end than the real one, so a search from the back meets
    // it first. Only 9 bytes follow it, while a full end record needs 18 after its signature.
    archive.comment = "a comment with a false end record: PK\x05\x06 and more";
    const ZipReader reader(archive.bytes());
    EXPECT_EQ(reader.read(u"a"_s), "stored");
    EXPECT_EQ(reader.read(u"b"_s), QByteArray(100000, 'x') + "end");
    EXPECT_EQ(reader.read(u"ünï"_s), "named in UTF-8");
    EXPECT_FALSE(reader.contains(u"A"_s));
    EXPECT_EQ(readFailure(archive.bytes(), u"A"_s), "invalid");
}

TEST(ZipReader, RefusesABrokenArchive)
{
    Archive twoDisks = one({"a", "x"});
    twoDisks.disk = 1;
    QList<ArchiveEntry> many;
    // The <= makes one entry more than the limit, each with its own name so that the duplicate
    // rule is not what refuses them.
    for (int i = 0; i <= ZipReader::maxEntries; ++i)
        many.append({QByteArray::number(i), {}});
    const QByteArray good = one({"a", "x"}).bytes();
    QByteArray cut = good;
    cut.chop(1);
    QByteArray badComment = good;
    badComment[badComment.size() - 2] = 1; // a comment length that runs past the end

    // The size cases only declare their sizes and carry no data, which keeps the archives small.
    // Four entries of 16 MiB make exactly 64 MiB, so the fifth, of 1 byte, crosses the total. 2
    // MiB from 10 KiB is a ratio of about 205 to 1.
    const std::pair<const char *, QByteArray> cases[] = {
        {"21 bytes", QByteArray(21, 0)},
        {"past 20 MiB", QByteArray(ZipReader::maxArchive + 1, 0)},
        {"no end record", good.left(good.size() - 22) + QByteArray(22, 0)},
        {"cut short", cut},
        {"comment past the end", badComment},
        {"two disks", twoDisks.bytes()},
        {"more than 2000 entries", Archive{many}.bytes()},
        {"encrypted", one({"a", "x", false, 0x0801}).bytes()},
        {"duplicate name", Archive{{{"a", "x"}, {"a", "y"}}}.bytes()},
        {"one byte past 16 MiB", one({"a", {}, false, 0x0800, {}, {}, 16 * MiB + 1, 16 * MiB + 1}).bytes()},
        {"2 MiB packed into 10 KiB", one({"a", {}, true, 0x0800, {}, {}, 2 * MiB, 10 * 1024}).bytes()},
        {"more than 64 MiB in all",
         Archive{{{"a", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB},
                  {"b", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB},
                  {"c", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB},
                  {"d", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB},
                  {"e", {}, false, 0x0800, {}, {}, 1, 1}}}
             .bytes()},
    };
    for (const auto &[label, bytes] : cases)
        EXPECT_EQ(openFailure(bytes), "invalid") << label;

    Archive fewer = one({"a", "x"});
    fewer.count = 2; // entries past the directory
    EXPECT_EQ(openFailure(fewer.bytes()), "invalid");
    // These must open even though the declared sizes have no data behind them: opening judges the
    // directory, and the data is checked on read.
    const std::pair<const char *, QByteArray> opening[] = {
        {"the empty archive", QByteArray("PK\x05\x06", 4) + QByteArray(18, 0)},
        {"exactly 16 MiB", one({"a", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB}).bytes()},
        {"exactly 64 MiB in all",
         Archive{{{"a", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB},
                  {"b", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB},
                  {"c", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB},
                  {"d", {}, false, 0x0800, {}, {}, 16 * MiB, 16 * MiB}}}
             .bytes()},
    };
    for (const auto &[label, bytes] : opening)
        EXPECT_EQ(openFailure(bytes), "") << label;
}

TEST(ZipReader, ChecksEveryEntryBeforeHandingItOut)
{
    const QByteArray megabyte(MiB, 'z');
    const QByteArray text = "some text that is long enough to be packed, packed, packed";
    QByteArray altered = deflated(text);
    // Flipping one bit keeps the packed length. Whether the stream then breaks or unpacks to other
    // bytes, the read must fail.
    altered[altered.size() / 2] = char(altered[altered.size() / 2] ^ 0x20);

    // The text is 58 bytes long, so the two size cases declare 57 and 59. The last field replaces
    // the bytes stored for the entry while the rest still describes the text.
    const std::pair<const char *, ArchiveEntry> cases[] = {
        {"data altered, size kept", {"a", text, false, 0x0800, {}, {}, {}, {}, QByteArray(text).replace('t', 'T')}},
        {"packed data altered", {"a", text, true, 0x0800, {}, {}, {}, {}, altered}},
        {"packs more than its size", {"a", text, true, 0x0800, {}, {}, quint32(text.size() - 1)}},
        {"packs less than its size", {"a", text, true, 0x0800, {}, {}, quint32(text.size() + 1)}},
        {"packed stream cut", {"a", text, true, 0x0800, {}, {}, {}, {}, deflated(text).chopped(4)}},
        {"not a deflate stream", {"a", text, true, 0x0800, {}, {}, {}, {}, QByteArray(20, '\xFF')}},
        {"another method", {"a", text, false, 0x0800, 12}},
        {"wrong checksum", {"a", text, false, 0x0800, {}, 1234}},
        {"data past the end", {"a", text, false, 0x0800, {}, {}, {}, 1000}},
    };
    for (const auto &[label, entry] : cases)
        EXPECT_EQ(readFailure(one(entry).bytes()), "invalid") << label;

    // Exactly 1 MiB is allowed whatever the ratio.
    EXPECT_EQ(ZipReader(one({"a", megabyte, true}).bytes()).read(u"a"_s), megabyte);

    // A local header that lies about its position.
    QByteArray moved = one({"a", text}).bytes();
    // Byte 0 starts the signature of the first local header, and the directory still points there.
    moved[0] = 'X';
    EXPECT_EQ(readFailure(moved), "invalid");
}

TEST(ZipReader, StopsAZipBombAtItsDeclaredSize)
{
    const QByteArray bomb(16 * MiB, 0);
    ArchiveEntry entry{"a", bomb, true};
    entry.size = MiB; // declared small enough to pass the ratio rule
    entry.crc = 0;
    EXPECT_EQ(readFailure(one(entry).bytes()), "invalid");
}
