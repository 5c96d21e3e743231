#include "DataGridDelegate.h"

#include "DataGrid.h"
#include "DataGridModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace {
// Marks an editor whose text was given once: later model notifications (a
// redisplay while the cell is edited) must not overwrite what the user typed.
constexpr char filledProperty[] = "dataGridFilled";
} // namespace

DataGridDelegate::DataGridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // Filled here rather than through initStyleOption, which would ask the
    // model role by role and so the handler more than once per cell.
    const DataGridModel* model = grid_->model_;
    const DataGridModel::Look look = model->look(index);
    QStyleOptionViewItem opt(option);
    opt.index = index;
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.text = look.text;
    opt.displayAlignment =
        Qt::AlignVCenter |
        (model->columns[index.column()].numberMask ? Qt::AlignRight : Qt::AlignLeft);
    if (look.foreground.isValid())
        opt.palette.setColor(QPalette::Text, look.foreground);
    if (look.background.isValid())
        opt.backgroundBrush = look.background;

    // Attribute mode 2 with cell marking frames the current cell instead of
    // filling it, so the per-cell colours of that table stay visible under it.
    const bool frameOnly =
        model->attributeMode == 2 && !model->rowMarking && (opt.state & QStyle::State_Selected);
    if (frameOnly)
        opt.state &= ~QStyle::State_Selected;

    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    if (frameOnly) {
        painter->save();
        QPen pen(opt.palette.color(QPalette::Highlight));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(opt.rect.adjusted(1, 1, -1, -1));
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
    const int limit = grid_->model_->columns[index.column()].maxLength;
    if (limit > 0)
        editor->setMaxLength(limit);
    grid_->editor_ = editor;
    grid_->editIndex_ = index;
    return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || line->property(filledProperty).toBool())
        return;
    line->setText(index.data(Qt::EditRole).toString());
    line->setProperty(filledProperty, true);
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (grid_->eventFilter(object, event))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
