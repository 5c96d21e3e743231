#pragma once

#include "components/grid/CellText.h"

#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;

// Paints a cell from one answer of its DataGridModel and edits it in a
// QLineEdit whose text limit is the column's. It knows only the model; the
// view that uses it hears of each new editor and sees the editor's events
// before the usual delegate handling, so its key filter always sees a key
// first.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct EditorHooks {
        std::function<void(QLineEdit*, const QModelIndex&)> created;
        // True when the event was taken.
        std::function<bool(QObject*, QEvent*)> filter;
    };

    DataGridDelegate(EditorHooks hooks, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // Cell texts copied from kept pixels so far (for the tests).
    int copiedTexts() const { return cellText_.copied(); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    EditorHooks hooks_;
    mutable CellText cellText_;
};
