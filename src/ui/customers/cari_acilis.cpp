#include "ui/customers/cari_acilis.h"

#include "report/yazici.h"
#include "services/customers/cari_raporlari.h"
#include "ui/calistir.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/customers/TformAylikOdemeler3.h"
#include "ui/customers/cari_yazici.h"
#include "ui/diyalog.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/pencere.h"

#include <QLabel>

namespace kasa::caripencereleri {
namespace {
qint64 secilenMusteri(QWidget *anaPencere)
{
    const QLabel *l = anaPencere->findChild<QLabel *>(QStringLiteral("MusteriNoGizli"));
    return l ? l->text().trimmed().toLongLong() : 0;
}
} // namespace

void finansEkrani(QWidget *anaPencere, const QSqlDatabase &db)
{
    ikincilPencereAc(new TformAylikOdemeler3(db), anaPencere);
}

void musteriListesi(QWidget *anaPencere, const QSqlDatabase &db, const QString &ad, const QString &telefon)
{
    ikincilPencereAc(new TFormCARI_LISTESI(db, ad, telefon), anaPencere);
}

void musteriBakiyeListesi(QWidget *anaPencere, const QSqlDatabase &db)
{
    calistir(anaPencere, [&] {
        rapor::Rapor r = carirapor::musteriBakiyeListesi(db);
        cariYazici().onizle(r, anaPencere);
    });
}

void musteriKontrolundenSonra(QWidget *anaPencere, const QSqlDatabase &db, const QString &dugme)
{
    const qint64 no = secilenMusteri(anaPencere);
    if (dugme == QLatin1String("Button9")) {
        auto *w = new TFormTahsilat3(db);
        ikincilPencereAc(w, anaPencere);
        w->anaModdaAc(no);
    } else if (dugme == QLatin1String("Button8")) {
        auto *w = new TFormOdeme3(db);
        ikincilPencereAc(w, anaPencere);
        w->anaModdaAc(no);
    } else if (dugme == QLatin1String("Button5")) {
        // The whole account of the picked customer.
        calistir(anaPencere, [&] {
            rapor::Rapor r = carirapor::cariHesapEkstresi(db, no);
            cariYazici().onizle(r, anaPencere);
        });
    }
}

} // namespace kasa::caripencereleri
