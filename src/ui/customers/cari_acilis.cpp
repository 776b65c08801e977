/*
 * Opens the windows and reports behind the sale screen's customer buttons. Each window is made on
 * the heap, given the sale screen's user where it books money, and handed to ikincilPencereAc with
 * the main window. Reports are built by carirapor and previewed through the given printer inside
 * calistir. musteriKontrolundenSonra picks its action by the object name of the button that was
 * pressed.
 */
#include "ui/customers/cari_acilis.h"

#include "report/yazici.h"
#include "services/customers/cari_raporlari.h"
#include "ui/calistir.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/customers/TformAylikOdemeler3.h"
#include "ui/diyalog.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/pencere.h"

namespace kasa::caripencereleri {

void finansEkrani(QWidget *anaPencere, const QSqlDatabase &db, const satis::Kullanici &kullanici)
{
    // The user is set before the window is handed on, so collections and payments booked from the
    // finance screen carry the opener.
    auto *w = new TformAylikOdemeler3(db);
    w->setKullanici(kullanici.ad, kullanici.tip);
    ikincilPencereAc(w, anaPencere);
}

TFormCARI_LISTESI *musteriListesi(QWidget *anaPencere, const QSqlDatabase &db, const QString &ad,
                                  const QString &telefon, std::function<bool(qint64)> secici)
{
    // The selector is moved into the list window, which calls it for the customer picked there.
    auto *w = new TFormCARI_LISTESI(db, ad, telefon, std::move(secici));
    ikincilPencereAc(w, anaPencere);
    return w;
}

void musteriBakiyeListesi(QWidget *anaPencere, const QSqlDatabase &db, rapor::Yazici &yazici)
{
    calistir(anaPencere, [&] {
        rapor::Rapor r = carirapor::musteriBakiyeListesi(db);
        yazici.onizle(r, anaPencere);
    });
}

void musteriKontrolundenSonra(QWidget *anaPencere, const QSqlDatabase &db, rapor::Yazici &yazici, qint64 no,
                              const satis::Kullanici &kullanici, const QString &dugme)
{
    // Only these three object names do anything; any other button name leaves without opening a
    // window.
    if (dugme == QLatin1String("Button9")) {
        auto *w = new TFormTahsilat3(db);
        w->setKullanici(kullanici.ad, kullanici.tip);
        ikincilPencereAc(w, anaPencere);
        // The window is handed to ikincilPencereAc first, and only then does anaModdaAc put
        // customer `no` into it.
        w->anaModdaAc(no);
    } else if (dugme == QLatin1String("Button8")) {
        auto *w = new TFormOdeme3(db);
        w->setKullanici(kullanici.ad, kullanici.tip);
        ikincilPencereAc(w, anaPencere);
        w->anaModdaAc(no);
    } else if (dugme == QLatin1String("Button5")) {
        // The whole account of the picked customer.
        calistir(anaPencere, [&] {
            rapor::Rapor r = carirapor::cariHesapEkstresi(db, no);
            yazici.onizle(r, anaPencere);
        });
    }
}

} // namespace kasa::caripencereleri
