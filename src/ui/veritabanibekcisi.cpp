#include "ui/veritabanibekcisi.h"

#include "storage/butunluk.h"
#include "storage/koruma.h"
#include "storage/lehce.h"
#include "ui/diyalog.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <QWidget>

namespace kasa {

QString VeritabaniBekcisi::acikIslemMesaji()
{
    return QStringLiteral("Veritabanında tamamlanmamış bir işlem açık kalmıştı ve geri alındı. Son işleminiz "
                          "kaydedilmemiş olabilir; lütfen kontrol edip gerekirse tekrarlayınız.");
}

VeritabaniBekcisi::VeritabaniBekcisi(const QSqlDatabase &db, QWidget *pencere, QObject *parent)
    : QObject(parent), m_db(db), m_pencere(pencere), m_hasarSayaci(koruma::hasarSayaci())
{
    if (auto *d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { denetle(); });
}

VeritabaniBekcisi::~VeritabaniBekcisi() = default;

bool VeritabaniBekcisi::denetle()
{
    // A message box runs an event loop of its own, which comes back here.
    if (m_icinde)
        return true;
    m_icinde = true;
    bool temiz = true;
    if (!koruma::otomatikOnayda(m_db)) {
        temiz = false;
        koruma::acikKalanIslemiGeriAl(m_db);
        bildir(acikIslemMesaji());
    }
    const quint64 sayac = koruma::hasarSayaci();
    if (sayac != m_hasarSayaci) {
        m_hasarSayaci = sayac;
        temiz = false;
        if (koruma::hasarli(m_db))
            m_hasarBildirildi = true;   // a statement of an operation met it, and its message said so
        else
            hasarBulundu(QStringLiteral("SQLite bozulma bildirdi"));
    } else if (koruma::hasarli(m_db)) {
        // Met by a statement of an operation, whose own message named it.
        temiz = false;
        m_hasarBildirildi = true;
    }
    if (!m_yerindeDegilBildirildi && !koruma::dosyaYerinde(m_db)) {
        temiz = false;
        m_yerindeDegilBildirildi = true;
        bildir(koruma::Mesaj::dosyaDegisti(koruma::yol(m_db)));
    }
    m_icinde = false;
    return temiz;
}

void VeritabaniBekcisi::hasarBulundu(const QString &ayrinti)
{
    koruma::hasarBildir(m_db, ayrinti);
    if (m_hasarBildirildi)
        return;
    m_hasarBildirildi = true;
    bildir(koruma::Mesaj::bozuk(koruma::yol(m_db)));
}

void VeritabaniBekcisi::bildir(const QString &mesaj)
{
    const bool icinde = m_icinde;
    m_icinde = true;
    Diyaloglar::instance().mesaj(m_pencere, mesaj, Diyaloglar::Simge::Hata);
    m_icinde = icinde;
}

void VeritabaniBekcisi::butunlukDenetiminiBaslat(int gecikmeMs)
{
    // The file read page by page is SQLite's; a server keeps and checks its own files, and
    // the address it was opened with names no file here.
    const QString yol = koruma::yol(m_db);
    if (yol.isEmpty() || m_butunluk || lehce::sunucu(m_db))
        return;
    m_butunluk = new ButunlukDenetimi(yol, this);
    connect(m_butunluk, &ButunlukDenetimi::bitti, this, [this](bool saglam, const QString &ayrinti) {
        if (!saglam) {
            m_icinde = true;
            hasarBulundu(ayrinti);
            m_icinde = false;
        }
    });
    QTimer::singleShot(gecikmeMs, m_butunluk, &ButunlukDenetimi::baslat);
}

} // namespace kasa
