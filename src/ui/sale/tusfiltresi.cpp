/*
 * Checks each character a key press would type against the order-entry rules for its field, and
 * swallows the whole press if any character is refused; every other event passes on to the field.
 */
#include "ui/sale/tusfiltresi.h"

#include "services/sale/siparisgirisi.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kasa {

TusFiltresi::TusFiltresi(QLineEdit *alan, Tur tur) : QObject(alan), m_alan(alan), m_tur(tur) {}

TusFiltresi *TusFiltresi::kur(QLineEdit *alan, Tur tur)
{
    auto *f = new TusFiltresi(alan, tur);
    alan->installEventFilter(f);
    return f;
}

bool TusFiltresi::eventFilter(QObject *obj, QEvent *e)
{
    if (obj != m_alan || e->type() != QEvent::KeyPress)
        return false;
    const auto *ke = static_cast<QKeyEvent *>(e);
    // Shortcuts pass without a check, and so do keys with no printable text, such as backspace,
    // the arrows and Enter.
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = ke->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return false;
    for (const QChar c : t) {
        // A decimal character is judged against the field's present text, not against the text it
        // would produce.
        const bool kabul = m_tur == Tur::Ondalik ? siparisgirisi::ondalikKarakterKabul(m_alan->text(), c)
                                                 : siparisgirisi::rakamKarakterKabul(c);
        if (!kabul)
            return true;
    }
    return false;
}

} // namespace kasa
