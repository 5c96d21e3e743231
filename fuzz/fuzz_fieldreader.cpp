// The comma-separated field reader on any bytes: every field it yields, written
// back by the field writer and read again, gives the same fields.
#include "data/FieldReader.h"
#include "data/FieldWriter.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<FieldValue> fields;
    FieldReader reader(bytes);
    while (!reader.atEnd()) {
        fields.push_back(reader.read());
        // Every field takes at least one byte, so reading always ends.
        if (fields.size() > size)
            Fuzz::fail("more fields than bytes");
    }
    try {
        reader.read();
        Fuzz::fail("read past the end without a failure");
    } catch (const Failure& f) {
        if (f.number != FailureNumber::InputPastEnd)
            Fuzz::fail("wrong failure at the end", QString::number(f.number));
    }
    if (fields.empty())
        return 0;

    FieldWriter writer;
    for (const FieldValue& v : fields)
        writer.field(v);
    writer.endRecord();
    FieldReader again(writer.bytes());
    for (const FieldValue& v : fields) {
        if (again.atEnd())
            Fuzz::fail("fewer fields after writing");
        Fuzz::checkSame("field", v, again.read());
    }
    if (!again.atEnd())
        Fuzz::fail("more fields after writing");
    return 0;
}
