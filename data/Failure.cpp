/*
 * Turns a failure number into a Failure with its fixed text, and throws one on request. Throwing
 * goes through the same table, so a raised failure reads the same as one built directly from its
 * number.
 */
#include "data/Failure.h"

Failure Failure::fromNumber(int number)
{
    using namespace FailureNumber;
    switch (number) {
    // 5 has no name in FailureNumber, hence the literal.
    case 5:
        return {QStringLiteral("Invalid procedure call or argument"), number};
    case Overflow:
        return {QStringLiteral("Overflow"), number};
    case OutOfMemory:
        return {QStringLiteral("Out of memory"), number};
    case SubscriptOutOfRange:
        return {QStringLiteral("Subscript out of range"), number};
    case TypeMismatch:
        return {QStringLiteral("Type mismatch"), number};
    case BadFileName:
        return {QStringLiteral("Bad file name or number"), number};
    case FileNotFound:
        return {QStringLiteral("File not found"), number};
    case DeviceIO:
        return {QStringLiteral("Device I/O error"), number};
    case DiskFull:
        return {QStringLiteral("Disk full"), number};
    case InputPastEnd:
        return {QStringLiteral("Input past end of file"), number};
    case PermissionDenied:
        return {QStringLiteral("Permission denied"), number};
    case PathAccess:
        return {QStringLiteral("Path/File access error"), number};
    case InvalidPropertyValue:
        return {QStringLiteral("Invalid property value"), number};
    case PrinterError:
        return {QStringLiteral("Printer error"), number};
    case DialogCancelled:
        return {QStringLiteral("Cancel was selected"), number};
    default:
        // An unlisted number is not refused: 99 stays 99 and gets this general text.
        return {QStringLiteral("Application-defined or object-defined error"), number};
    }
}

void raiseFailure(int number)
{
    // Failure does not derive from std::exception, so a handler for that type alone lets it pass.
    throw Failure::fromNumber(number);
}
