#pragma once

#include <QList>
#include <QWidget>

namespace mainapp {

class StatsPicture;

// The table area of the statistics window. The category check boxes and
// "Totals:" stand beside the rows of the drawn tables, so they are placed
// from the tables' row height whatever the size; the heading runs along the
// top with the cost/quantity choice at its right, the history's scroll bar
// under the tables, the fuel panel over all of it, and the "Calculating..."
// note in the middle on top.
class StatsTableArea : public QWidget {
    Q_OBJECT
public:
    explicit StatsTableArea(QWidget* parent) : QWidget(parent) {}

    void setHead(QWidget* heading, QWidget* choice)
    {
        heading_ = heading;
        choice_ = choice;
    }
    // Row labels 1 to 9 (the check boxes, then "Totals:").
    void setRowLabels(const QList<QWidget*>& labels) { labels_ = labels; }
    void setPictures(StatsPicture* summary, StatsPicture* history, QWidget* scroll)
    {
        summary_ = summary;
        history_ = history;
        scroll_ = scroll;
    }
    void setCover(QWidget* cover) { cover_ = cover; }
    void setNote(QWidget* note) { note_ = note; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Places everything again (after a label changed its width, say).
    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int labelWidth() const;
    int headHeight() const;

    QWidget* heading_ = nullptr;
    QWidget* choice_ = nullptr;
    QList<QWidget*> labels_;
    StatsPicture* summary_ = nullptr;
    StatsPicture* history_ = nullptr;
    QWidget* scroll_ = nullptr;
    QWidget* cover_ = nullptr;
    QWidget* note_ = nullptr;
};

} // namespace mainapp
