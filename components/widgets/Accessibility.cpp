/*
 * Gives Qt a factory that builds accessible interfaces for two kinds of widget and returns null
 * for others, which leaves those to Qt. Qt asks with an object's class name, then with those of
 * its base classes, so a subclass of QComboBox is caught too. Buttons are recognised by a property
 * that markOneOfMany sets. Qt keeps an interface once made, so the factory and the mark must be in
 * place before a widget is first asked about. The interfaces read the widget anew at each query
 * and store no state of their own.
 */
#include "components/widgets/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace {

const char* const OneOfMany = "ruvexOneOfMany";

QString withoutMnemonic(QString text)
{
    // The index moves on after a removal as well, past the character that slid into the gap:
    // "A&&B" loses the "&" at 1, i becomes 2, and "A&B" is left.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1); // "&&" keeps the second one
    return text;
}

// A button of a set of which one is chosen.
class ChoiceButton : public QAccessibleWidget {
public:
    explicit ChoiceButton(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the button itself wins over its caption.
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return withoutMnemonic(button()->text());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // click() emits the button's usual signals, so the choice is handled as for a mouse click,
        // and a disabled button ignores it.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A drop-down list named by what it sets (its own name or its label's) and
// valued by its choice; Qt names it by its choice on this platform.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        // The list is the only child, at index 0; childCount and indexOfChild must keep agreeing
        // with this.
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QComboBox")) {
        auto* box = static_cast<QComboBox*>(object);
        // An editable box ends at the null below and keeps Qt's interface.
        if (!box->isEditable())
            return new NamedComboBox(box);
    }
    // A widget without the mark yields an invalid variant, which reads as false.
    if (object->property(OneOfMany).toBool())
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return new ChoiceButton(button);
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void markOneOfMany(QWidget* button)
{
    button->setProperty(OneOfMany, true);
}

void showFigure(QLabel* label, const QString& figure)
{
    // Text and description change together; setText alone would leave the previous figure in the
    // description.
    label->setText(figure);
    label->setAccessibleDescription(figure);
}

} // namespace Accessibility
