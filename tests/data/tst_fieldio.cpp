/*
 * Checks that comma-separated records are split into typed fields and written back in the same
 * bytes. Small helpers drain a reader into tagged strings, so that a whole input compares as one
 * list, and turn a thrown failure into its number. A loop has to ask atEnd before each read,
 * because reading past the last field throws. Later tests join both sides: fields go from a reader
 * to a writer, and the bytes are compared with the input and read again.
 */
#include "data/Failure.h"
#include "data/FieldReader.h"
#include "data/FieldWriter.h"
#include "data/Text.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// "T:abc" a text, "N:12" a number, "-" nothing.
QString describe(const FieldValue& v)
{
    // The tag keeps apart what would print alike: a text 12 from a number 12, an empty text from
    // nothing, and a text holding a single dash from nothing.
    switch (v.kind()) {
    case FieldValue::Kind::Text:
        return QStringLiteral("T:") + v.textValue();
    case FieldValue::Kind::Number:
        return QStringLiteral("N:") + Text::numberText(v.numberValue());
    case FieldValue::Kind::Nothing:
        break;
    }
    return QStringLiteral("-");
}

QStringList readAll(const QByteArray& bytes)
{
    FieldReader reader(bytes);
    QStringList fields;
    while (!reader.atEnd())
        fields.append(describe(reader.read()));
    return fields;
}

// Gives 0 when the read works and drops the value. Only a Failure is caught, so another exception
// passes through to the caller.
int failureOf(FieldReader& reader)
{
    try {
        reader.read();
    } catch (const Failure& f) {
        return f.number;
    }
    return 0;
}
} // namespace

class TestFieldIo : public QObject {
    Q_OBJECT
private slots:
    void readsFields_data();
    void readsFields();
    void readingPastTheEndFails62();
    void writesRecords();
    void everyByteButTheQuoteRoundTrips();
    void fieldsAreWrittenBackAsRead_data();
    void fieldsAreWrittenBackAsRead();
    void survivesHugeLinesAndNoise();
};

void TestFieldIo::readsFields_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("quoted, number, nothing")
        << QByteArray("\"a\",12,,\"b\"\r\n") << QStringList{"T:a", "N:12", "-", "T:b"};
    // Two commas make three fields. The line end closes the third and does not start a fourth.
    QTest::newRow("empty text vs nothing")
        << QByteArray("\"\",,\r\n") << QStringList{"T:", "-", "-"};
    QTest::newRow("leading blanks, trailing blanks trimmed")
        << QByteArray("  \"x\" , \t 7 \t,  abc  \r\n") << QStringList{"T:x", "N:7", "T:abc"};
    QTest::newRow("blanks kept inside quotes") << QByteArray("\" a \"") << QStringList{"T: a "};
    // CR LF counts as one line end, and a CR or an LF alone is one too.
    QTest::newRow("fields across line ends")
        << QByteArray("a\r\nb\rc\nd") << QStringList{"T:a", "T:b", "T:c", "T:d"};
    QTest::newRow("blank line is nothing")
        << QByteArray("a\r\n\r\nb\r\n") << QStringList{"T:a", "-", "T:b"};
    QTest::newRow("text after the closing quote skipped")
        << QByteArray("\"ab\"cd,e") << QStringList{"T:ab", "T:e"};
    QTest::newRow("line end inside quotes")
        << QByteArray("\"a\r\nb\",c") << QStringList{"T:a\r\nb", "T:c"};
    QTest::newRow("unterminated quote takes the rest")
        << QByteArray("x,\"abc,def\r\n") << QStringList{"T:x", "T:abc,def\r\n"};
    // A field is a number only if all of it reads as one and fits a double, so 1e999 stays a text.
    QTest::newRow("numbers and near-numbers")
        << QByteArray("-1.5,+2,1e3,.5,12abc,1.2.3,-,1e999")
        << QStringList{"N:-1.5", "N:2", "N:1000", "N:0.5", "T:12abc", "T:1.2.3", "T:-", "T:1e999"};
    // The length is given because the array would otherwise stop at the first NUL: three bytes, a
    // comma and three more make 7.
    QTest::newRow("NUL bytes") << QByteArray("a\0b,\"\0\"", 7)
                               << QStringList{QStringLiteral("T:a") + QChar(0) + "b",
                                              QStringLiteral("T:") + QChar(0)};
    QTest::newRow("Windows-1252") << QByteArray("\"\x80\xe9\"")
                                  << QStringList{QStringLiteral("T:\u20ac\u00e9")};
}

void TestFieldIo::readsFields()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    QCOMPARE(readAll(input), expected);
}

void TestFieldIo::readingPastTheEndFails62()
{
    FieldReader empty{QByteArray()};
    QVERIFY(empty.atEnd());
    QCOMPARE(failureOf(empty), 62);

    FieldReader reader(QByteArray("\"a\"\r\n"));
    QCOMPARE(reader.readText(), QString("a"));
    // The line end goes with the field before it, so the reader is at its end and has no empty
    // field left.
    QVERIFY(reader.atEnd());
    QCOMPARE(failureOf(reader), 62);
}

void TestFieldIo::writesRecords()
{
    FieldWriter w;
    w.text("1/5/1995");
    w.number(45000);
    w.number(10.5);
    w.number(-0.1);
    w.nothing();
    w.text("");
    // A default FieldValue is written like nothing(), so the first record ends in a bare comma,
    // while the empty text before it keeps its quotes.
    w.field(FieldValue());
    w.endRecord();
    w.field(FieldValue::text("say \"hi\""));
    w.field(FieldValue::number(1.099));
    w.endRecord();
    // A stray double quote would shift every later field; it is written as an apostrophe.
    QCOMPARE(w.take(), QByteArray("\"1/5/1995\",45000,10.5,-0.1,,\"\",\r\n"
                                  "\"say 'hi'\",1.099\r\n"));
    // Taking the bytes empties the writer, so it can start afresh.
    QVERIFY(w.bytes().isEmpty());
}

void TestFieldIo::everyByteButTheQuoteRoundTrips()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        // A double quote would close the field early. Commas, line ends and NUL stay in, as they
        // are plain content between quotes.
        if (b != '"')
            bytes.append(static_cast<char>(b));
    }
    FieldReader reader("\"" + bytes + "\"\r\n");
    const FieldValue v = reader.read();
    QVERIFY(reader.atEnd());
    FieldWriter w;
    w.field(v);
    w.endRecord();
    // Some bytes, such as 0x81, have no character in Windows-1252 and still have to come back
    // unchanged.
    QCOMPARE(w.bytes(), "\"" + bytes + "\"\r\n");
}

void TestFieldIo::fieldsAreWrittenBackAsRead_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    // An empty second column means that the output equals the input.
    const QByteArray same;
    // Written from their values alone, 0012, +7 and 5. would lose their spelling, so a field has
    // to keep the digits it was read with.
    QTest::newRow("numbers in their own digits")
        << QByteArray("-0,0012,1e308,99999999999999999999,+7,.5,5.,1E5,4.9e-324") << same;
    QTest::newRow("blanks around fields")
        << QByteArray("  \"x\" , \t 7 \t,  abc  ,   ,\"y\"") << same;
    QTest::newRow("unquoted texts, control and high bytes")
        << QByteArray("abc,1e999,\x01\x7f,\x80\xff,a\"b\"") + QByteArray(2, '\0') << same;
    QTest::newRow("text after the closing quote") << QByteArray("\"ab\"cd,\"e\"\"") << same;
    QTest::newRow("canonical fields") << QByteArray("\"a\",12,,\"\"") << same;
    // A quote never closed would take what follows it; it is closed.
    QTest::newRow("unclosed quote") << QByteArray("x,\"abc,def") << QByteArray("x,\"abc,def\"");
}

// Fields read are written back in the bytes they were read in (line ends
// aside, which the writer puts after each record), and read again the same.
void TestFieldIo::fieldsAreWrittenBackAsRead()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    FieldReader reader(input);
    FieldWriter w;
    QStringList fields;
    while (!reader.atEnd()) {
        const FieldValue v = reader.read();
        fields.append(describe(v));
        w.field(v);
    }
    w.endRecord();
    // The inputs have no line end of their own, so the one from endRecord is added to the expected
    // bytes.
    QCOMPARE(w.bytes(), (written.isEmpty() ? input : written) + "\r\n");
    QStringList again = readAll(w.bytes());
    QCOMPARE(again, fields);
}

void TestFieldIo::survivesHugeLinesAndNoise()
{
    const QByteArray line(10 * 1024 * 1024, 'x');
    FieldReader reader(line + "\r\n");
    QCOMPARE(reader.readText().size(), line.size());
    QVERIFY(reader.atEnd());

    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator random(1995);
    QByteArray noise(1024 * 1024, Qt::Uninitialized);
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    FieldReader noisy(noise);
    qsizetype fields = 0;
    while (!noisy.atEnd()) {
        // No byte sequence may make a read throw before the end, since an exception here is not
        // caught.
        noisy.read();
        ++fields;
    }
    // Every field consumes at least one byte.
    QVERIFY(fields > 0 && fields <= noise.size());
}

QTEST_GUILESS_MAIN(TestFieldIo)
#include "tst_fieldio.moc"
