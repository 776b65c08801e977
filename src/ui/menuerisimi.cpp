#include "ui/menuerisimi.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace kasa {
namespace {

const char *kMenu = "kasa_acilirMenu";

QMenu *menusu(QObject *o) { return qobject_cast<QMenu *>(o->property(kMenu).value<QObject *>()); }

class MenuluDugmeErisimi : public QAccessibleWidget {
public:
    explicit MenuluDugmeErisimi(QPushButton *b) : QAccessibleWidget(b, QAccessible::Button) {}

    QPushButton *dugme() const { return static_cast<QPushButton *>(object()); }

    int childCount() const override { return menusu(object()) ? 1 : 0; }
    QAccessibleInterface *child(int i) const override
    {
        QMenu *m = menusu(object());
        return i == 0 && m ? QAccessible::queryAccessibleInterface(m) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        QMenu *m = menusu(object());
        return m && c && c->object() == m ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && dugme()->accessibleName().isEmpty())
            return QString(dugme()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.pressed = dugme()->isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &a) override
    {
        if (a == pressAction() || a == showMenuAction())
            dugme()->click();
        else
            QAccessibleWidget::doAction(a);
    }
};

QAccessibleInterface *fabrika(const QString &sinif, QObject *o)
{
    // Asked first with the most derived class name (a button may be of a subclass).
    Q_UNUSED(sinif);
    if (auto *b = qobject_cast<QPushButton *>(o); b && menusu(b))
        return new MenuluDugmeErisimi(b);
    return nullptr;
}

} // namespace

void menuyuDugmeyeBagla(QPushButton *dugme, QMenu *menu)
{
    static const bool kuruldu = [] {
        QAccessible::installFactory(fabrika);
        return true;
    }();
    Q_UNUSED(kuruldu);
    dugme->setProperty(kMenu, QVariant::fromValue<QObject *>(menu));
    // Qt makes and keeps an interface for a widget as soon as its text or name is set, whether
    // or not a screen reader is listening, so the button already has a plain one: drop it, so
    // that the next one comes from the factory above.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(dugme)));
    // The menu's accessible parent is its parent widget: the button.
    menu->setParent(dugme, menu->windowFlags());
}

} // namespace kasa
