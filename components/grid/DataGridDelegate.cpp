#include "components/grid/DataGridDelegate.h"

#include "components/grid/DataGridModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {
// Marks an editor whose text was given once: later model notifications (a
// redisplay while the cell is edited) must not overwrite what the user typed.
constexpr char FilledProperty[] = "dataGridFilled";
// Blank pixels between a cell's edge and its text (half the width padding).
constexpr int TextMargin = 3;
} // namespace

DataGridDelegate::DataGridDelegate(EditorHooks hooks, QObject* parent)
    : QStyledItemDelegate(parent), hooks_(std::move(hooks))
{
}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // Filled here rather than through initStyleOption, which would ask the
    // model role by role and so the handler more than once per cell.
    const auto* model = qobject_cast<const DataGridModel*>(index.model());
    if (!model)
        return;
    const DataGridModel::Look look = model->look(index);
    const int alignment =
        Qt::AlignVCenter | Qt::TextSingleLine |
        (model->columns[static_cast<size_t>(index.column())].numberMask ? Qt::AlignRight
                                                                        : Qt::AlignLeft);

    // Attribute mode 2 with cell marking frames the current cell instead of
    // filling it, so the per-cell colours of that table stay visible under it.
    const bool selectedState = option.state & QStyle::State_Selected;
    const bool frameOnly = model->attributeMode == 2 && !model->rowMarking && selectedState;
    const bool filled = selectedState && !frameOnly;

    // Drawn directly rather than through the style: a screen of cells is
    // painted at every redisplay and the style's item layout costs more than
    // the text itself.
    // The last column and row of pixels are the grid lines to the right and
    // below the cell, which the view draws along whole rows and columns.
    const QRect cell = option.rect.adjusted(0, 0, -1, -1);

    const QPalette& palette = option.palette;
    const QColor background = filled                      ? palette.color(QPalette::Highlight)
                              : look.background.isValid() ? look.background
                                                          : palette.color(QPalette::Base);
    const QColor foreground = filled                      ? palette.color(QPalette::HighlightedText)
                              : look.foreground.isValid() ? look.foreground
                                                          : palette.color(QPalette::Text);
    if (background != model->filledBackground)
        painter->fillRect(cell, background);
    if (!look.text.isEmpty()) {
        painter->setPen(foreground);
        const QRect textRect = cell.adjusted(TextMargin, 0, -TextMargin, 0);
        if (!cellText_.draw(painter, textRect, alignment, look.text, {background, cell}))
            painter->drawText(textRect, alignment, look.text);
    }

    if (frameOnly) {
        painter->save();
        QPen pen(palette.color(QPalette::Highlight));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

QSize DataGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Never measured from the text: rows have one height from the font.
    return QSize(option.fontMetrics.averageCharWidth() * 10, option.fontMetrics.height());
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("DataGridEditor"));
    editor->setFrame(false);
    // Dropped text would pass by the key filter; pasting goes through it.
    editor->setAcceptDrops(false);
    if (const auto* model = qobject_cast<const DataGridModel*>(index.model())) {
        const int limit = model->columns[static_cast<size_t>(index.column())].maxLength;
        if (limit > 0)
            editor->setMaxLength(limit);
    }
    if (hooks_.created)
        hooks_.created(editor, index);
    return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || line->property(FilledProperty).toBool())
        return;
    const QString text = index.data(Qt::EditRole).toString();
    // A line editor holds 32767 characters unless told more; a longer note
    // opened and left as it was would otherwise come back cut.
    if (text.size() > line->maxLength())
        line->setMaxLength(static_cast<int>(std::min<qsizetype>(text.size(), INT_MAX)));
    line->setText(text);
    line->setProperty(FilledProperty, true);
}

void DataGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    // The editor leaves the grid lines of its cell showing.
    QStyleOptionViewItem inner = option;
    inner.rect = option.rect.adjusted(0, 0, -1, -1);
    QStyledItemDelegate::updateEditorGeometry(editor, inner, index);
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (hooks_.filter && hooks_.filter(object, event))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
