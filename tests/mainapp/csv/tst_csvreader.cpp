/*
 * Tests CSV reading and writing without any window, layer by layer: bytes are decoded to text, the
 * text is split into records, and single fields are turned into numbers, dates and storable texts.
 * A function whose name ends in _data fills a table, and the slot of the same name runs once for
 * each of its rows and fetches the columns by name. The last pair joins the layers: it reads a
 * file, plans and applies the import, saves the category and loads it again. The slots share no
 * members, so each can run alone.
 */
#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/SettingsSlots.h"
#include "mainapp/csv/CsvReader.h"
#include "mainapp/csv/CsvWriter.h"
#include "mainapp/csv/FillUpImport.h"
#include "mainapp/csv/FillUpValues.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace mainapp;

// The CSV reader and writer, the values of other programs' files, and the
// files nobody should send: whatever comes in, the reading is bounded and the
// rows stored keep the data file sound.
class TestCsvReader : public QObject {
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void encodings_data();
    void encodings();
    void writerQuotesOnlyWhereNeeded();
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void storableTexts();
    void hostileFiles_data();
    void hostileFiles();
};

using Records = QList<QStringList>;

// The column "lines" holds the line of the file on which each record begins, counted from 1. It
// differs from the record's position as soon as a line is blank or a quoted field spans lines.
void TestCsvReader::records_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("plain, CR LF") << "a,b\r\nc,d\r\n"
                                  << Records{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
    QTest::newRow("LF and CR alone, blank lines skipped")
        << "a\n\nb\rc" << Records{{"a"}, {"b"}, {"c"}} << QList<int>{1, 3, 4};
    QTest::newRow("quoted delimiter, doubled quote")
        << "\"x, y\",\"say \"\"hi\"\"\",z\n"
        << Records{{"x, y", "say \"hi\"", "z"}} << QList<int>{1};
    QTest::newRow("line end inside quotes")
        << "\"two\r\nlines\",b\nnext\n"
        << Records{{"two\nlines", "b"}, {"next"}} << QList<int>{1, 3};
    QTest::newRow("empty fields") << ",,\n\"\",x\n"
                                  << Records{{"", "", ""}, {"", "x"}} << QList<int>{1, 2};
    // A quote that is not the first character of its field is plain text, so the comma after it
    // still separates.
    QTest::newRow("quote inside an unquoted field") << "5\" tyre,b\n"
                                                    << Records{{"5\" tyre", "b"}} << QList<int>{1};
}

void TestCsvReader::records()
{
    QFETCH(QString, text);
    QFETCH(Records, records);
    QFETCH(QList<int>, lines);
    const QList<CsvRecord> got = CsvReader::parse(text, QLatin1Char(','));
    // The counts are compared first because a failed QCOMPARE leaves the function; the loop can
    // then index the expected records by the position in the result.
    QCOMPARE(got.size(), records.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got.at(i).fields, records.at(i));
        QCOMPARE(got.at(i).line, lines.at(i));
        QVERIFY(!got.at(i).unclosedQuote && !got.at(i).tooLong);
    }
}

void TestCsvReader::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    // The euro sign is U+20AC, which needs both bytes of a UTF-16 unit, three bytes in UTF-8 and
    // the single byte 80 in Windows-1252, so a wrong decoding shows in the last field.
    const QString text = QStringLiteral("Date;Notes\n1.2.2024;Caf\u00E9 \u20AC\n");
    QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + text.toUtf8() << "UTF-8";
    QTest::newRow("UTF-8") << text.toUtf8() << "UTF-8";
    QByteArray utf16("\xFF\xFE");
    // Low byte first: U+20AC is appended as AC 20. The big-endian loop further down appends 20 AC.
    for (const QChar c : text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    QTest::newRow("UTF-16 LE") << utf16 << "UTF-16 LE";
    // Without the mark, the zero byte of each Latin character tells.
    QTest::newRow("UTF-16 LE, no mark") << utf16.mid(2) << "UTF-16 LE (no byte order mark)";
    QByteArray bigEndian;
    for (const QChar c : text) {
        bigEndian.append(char(c.unicode() >> 8));
        bigEndian.append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-16 BE, no mark") << bigEndian << "UTF-16 BE (no byte order mark)";
    // E9 followed by a blank is not valid UTF-8, so these bytes cannot pass as the encoding tried
    // in the rows above.
    QTest::newRow("Windows-1252") << QByteArray("Date;Notes\n1.2.2024;Caf\xE9 \x80\n")
                                  << "Windows-1252";
}

void TestCsvReader::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    const CsvText t = CsvReader::decode(bytes);
    QCOMPARE(t.encoding, encoding);
    QCOMPARE(CsvReader::guessDelimiter(t.text), QChar(';'));
    const QList<CsvRecord> r = CsvReader::parse(t.text, QLatin1Char(';'));
    // Record 0 is the header, so record 1, field 1 is the note with both non-ASCII characters.
    QCOMPARE(r.at(1).fields.at(1), QStringLiteral("Caf\u00E9 \u20AC"));
}

void TestCsvReader::writerQuotesOnlyWhereNeeded()
{
    CsvWriter w;
    w.addRecord({"Date", "a,b", "say \"hi\"", "two\r\nlines", "plain", ""});
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the D and a of "Date" would be two more. The empty last field is written bare,
    // which leaves the comma at the end of the line.
    QCOMPARE(w.bytes(), QByteArray("\xEF\xBB\xBF"
                                   "Date,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",plain,\r\n"));
    // What the writer writes, the reader reads back.
    const QList<CsvRecord> back = CsvReader::parse(CsvReader::decode(w.bytes()).text, ',');
    // The line end inside the quoted field is written as CR LF and read back as LF; the other
    // fields return unchanged.
    QCOMPARE(back.at(0).fields,
             (QStringList{"Date", "a,b", "say \"hi\"", "two\nlines", "plain", ""}));
}

// The delimiter decides what a comma in a number means: in a comma-separated file "45,210" is
// 45210, while "1,659" in a semicolon file is 1.659. The stored text has a point as its decimal
// sign and no group marks.
void TestCsvReader::numbers_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QString>("stored"); // empty: not a number
    QTest::newRow("plain") << "45210" << QChar(',') << "45210";
    QTest::newRow("decimals kept as written") << "10.50" << QChar(',') << "10.50";
    QTest::newRow("currency and blanks") << " $3.499 " << QChar(',') << "3.499";
    QTest::newRow("decimal comma, semicolons") << "42,5" << QChar(';') << "42.5";
    QTest::newRow("decimal comma without a leading zero") << ",75" << QChar(';') << ".75";
    QTest::newRow("thousands, commas") << "1,234.5" << QChar(',') << "1234.5";
    QTest::newRow("groups in a quoted field") << "45,210" << QChar(',') << "45210";
    QTest::newRow("European thousands") << "1.234,56" << QChar(';') << "1234.56";
    QTest::newRow("euro sign") << "1,659\u20AC" << QChar(';') << "1.659";
    QTest::newRow("word") << "abc" << QChar(',') << "";
    QTest::newRow("two points") << "1.2.3" << QChar(',') << "";
    // The value lies beyond the range of a double, so it is refused instead of becoming infinity.
    QTest::newRow("too large") << "1e999" << QChar(',') << "";
}

void TestCsvReader::numbers()
{
    QFETCH(QString, source);
    QFETCH(QChar, delimiter);
    QFETCH(QString, stored);
    QString text;
    // Two results are checked, the number and the text to store, and they must agree. The text
    // counts only when there is a number.
    const std::optional<double> v = FillUpValues::parseNumber(source, delimiter, &text);
    QCOMPARE(v.has_value(), !stored.isEmpty());
    if (v) {
        QCOMPARE(text, stored);
        QCOMPARE(*v, stored.toDouble());
    }
}

void TestCsvReader::dates_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // The second date of each list settles the order, since 19 can only be a day. The first, 01/05
    // or 05/01, could be read either way.
    const QStringList us{"01/05/2024", "01/19/2024"};
    const QStringList eu{"05/01/2024", "19/01/2024"};
    QTest::newRow("ISO") << us << "2024-01-19" << QDate(2024, 1, 19);
    QTest::newRow("ISO with time") << us << "2024-09-16 15:39" << QDate(2024, 9, 16);
    QTest::newRow("ISO with T") << us << "2024-09-16T15:39:00" << QDate(2024, 9, 16);
    QTest::newRow("month first") << us << "01/05/2024" << QDate(2024, 1, 5);
    QTest::newRow("day first, shown by the file") << eu << "05/01/2024" << QDate(2024, 1, 5);
    QTest::newRow("dots are day first") << us << "5.1.2024" << QDate(2024, 1, 5);
    QTest::newRow("two-digit year") << us << "1/29/24" << QDate(2024, 1, 29);
    // The two lists contradict each other, so a date that depends on the order is refused rather
    // than guessed.
    QTest::newRow("both orders in one file") << (us + eu) << "01/05/2024" << QDate();
    QTest::newRow("no such day") << us << "2/30/2024" << QDate();
    QTest::newRow("word") << us << "yesterday" << QDate();
}

void TestCsvReader::dates()
{
    QFETCH(QStringList, file);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const FillUpValues::DateOrder order = FillUpValues::dateOrderOf(file);
    // A fixed date is passed instead of the current one, so the result does not change with the
    // day of the run.
    QCOMPARE(FillUpValues::parseDate(text, order, QDate(2026, 12, 20)), date);
}

// Double quotes become apostrophes, each control character becomes one blank, and blanks at the
// ends are dropped: CR LF gives two blanks, and so do the tab and the NUL. In the second check the
// character above U+FFFF is two units in a QString but gives one question mark.
void TestCsvReader::storableTexts()
{
    QCOMPARE(FillUpValues::storableText(QStringLiteral(" say \"hi\"\r\nthere\t\u0000x ")),
             QStringLiteral("say 'hi'  there  x"));
    // Characters the data files cannot hold become one question mark each.
    QCOMPARE(FillUpValues::storableText(QStringLiteral("\u4E2D \U0001F697 ?? \u00E9\u20AC")),
             QStringLiteral("? ? ?? \u00E9\u20AC"));
}

void TestCsvReader::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("skipped");
    const QByteArray header("date,odometer,gallons,notes\r\n");
    QTest::newRow("a 10 MB line") << header + "2024-01-01,45000,5," +
                                         QByteArray(10 * 1024 * 1024, 'x') +
                                         "\r\n2024-01-02,45100,5,ok\r\n"
                                  << 1 << QStringList{"2: the line is too long"};
    QTest::newRow("a line of a million fields")
        << header + QByteArray(1000000, ',') + "\r\n2024-01-02,45100,5,ok\r\n"
        << 1 << QStringList{"2: the line is too long"};
    // The length is given because the text holds a NUL, at which a plain C string would end.
    QTest::newRow("NUL bytes") << header + QByteArray("2024-01-01,45000,5,a\0b\r\n", 24) << 1
                               << QStringList{};
    QTest::newRow("unclosed quote")
        << header + "2024-01-01,45000,5,x\r\n2024-01-02,\"45100,5\r\n2024-01-03,45200,5,\r\n"
        << 1
        << QStringList{"3: the quote opened on line 3 is not closed: the 2 lines from line 3 to "
                       "the end of the file were not read"};
    // Readings rise by one per row, so no row repeats another or goes backwards.
    QByteArray many = header;
    for (int i = 0; i < 100000; ++i)
        many += "2024-01-01," + QByteArray::number(45000 + i) + ",5,\r\n";
    QTest::newRow("100,000 rows") << many << 100000 << QStringList{};
    QByteArray noise(256 * 1024, '\0');
    // The fixed seed gives the same noise on every run.
    QRandomGenerator random(24);
    for (char& c : noise)
        c = char(random.bounded(256));
    QTest::newRow("binary noise") << noise << 0 << QStringList{};
}

void TestCsvReader::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QStringList, skipped);
    TestDir dir;
    ScriptedMessageBox box;
    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
    state.settings[Slot::FileBaseName] = "TRUCK";
    state.CurrentCategory = 1;

    const FillUpPlan plan =
        FillUpImport::planImport(FillUpImport::readFillUpFile(bytes), state, 2000);
    // The plan keeps the rows that do not fit as well: of 100,000 planned rows, 2000 are fitting.
    QCOMPARE(int(plan.rows.size()), rows);
    QStringList skips;
    for (const SkippedRow& s : plan.skipped)
        skips.append(QString::number(s.line) + ": " + s.reason);
    // Binary noise gives no rows, and its skip reasons depend on the bytes, so they are not
    // compared.
    if (rows > 0)
        QCOMPARE(skips, skipped);
    QCOMPARE(plan.fitting, std::min(rows, 2000));

    // What is stored keeps the data file sound: one record per line, no
    // quote or control character inside a text, and it loads back the same.
    FillUpImport::applyImport(plan, state);
    QCOMPARE(SaveCategory(state), 0);
    const QByteArray saved = TestDir::read("TRUCK.DT1");
    QCOMPARE(int(saved.count("\r\n")), 1 + plan.fitting);
    QCOMPARE(saved.count('\0'), 0);
    // The header has 6 quotes, and each row has a pair around each of its six fields, except those
    // that are Nothing, which are written bare. One row with two such fields gives 6 + 12 - 4 =
    // 14. A quote left inside a text would raise the count.
    QCOMPARE(
        saved.count('"'), 6 + 12 * plan.fitting - 2 * [&] {
            int empty = 0;
            for (int r = 1; r <= plan.fitting; ++r)
                for (int f = 1; f <= 6; ++f)
                    empty += state.CategoryData(f, r).isNothing() ? 1 : 0;
            return empty;
        }());
    // The copy is taken before loading, which fills the same table in the state.
    const CategoryTable before = state.CategoryData;
    QCOMPARE(LoadCategory(state, 1), 0);
    for (int r = 1; r <= plan.fitting; ++r)
        for (int f = 1; f <= 8; ++f)
            QCOMPARE(state.CategoryData.text(f, r), before.text(f, r));
    QVERIFY(box.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
