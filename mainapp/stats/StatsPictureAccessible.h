#pragma once

namespace mainapp {

// The drawn statistics tables to a screen reader: a table of rows (the eight
// categories and the totals) and columns (the headings or the years) whose
// cells read the very texts drawn.
namespace StatsPictureAccessible {
// Installs the interface once; each picture calls it as it is built.
void install();
} // namespace StatsPictureAccessible

} // namespace mainapp
