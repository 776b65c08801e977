/*
 * Restores from a backup. A file is chosen, the user confirms a question that names it together
 * with the name from yedekleme::oncekiAdi, and yedekleme::geriYukle runs under a progress window.
 * A cancelled chooser or a declined question ends with nothing done.
 */
#include "ui/admin/geriyukleme.h"

#include "core/clock.h"
#include "services/admin/yedekleme.h"
#include "ui/diyalog.h"
#include "ui/ilerlemepenceresi.h"
#include "ui/sale/TMdiForm.h"

namespace kasa {

void yedektenGeriYukle(TMdiForm *ana)
{
    namespace M = yedekleme::Mesaj;
    auto &d = Diyaloglar::instance();
    const QString yedek = d.acilacakDosya(ana, M::GeriYukleBaslik, QString(), M::YedekFiltresi);
    if (yedek.isEmpty())
        return;
    // One moment is taken and given both to the question and to the restore.
    const QDateTime an = Clock::instance().now();
    if (!d.soru(ana, M::GeriYukleBaslik, M::geriYukleSorusu(yedek, yedekleme::oncekiAdi(ana->db(), an))))
        return;
    // The progress window lives only inside this lambda, so it is gone before the result box
    // shows.
    const auto r = [&] {
        IlerlemePenceresi ilerleme(ana, M::GeriYukleniyor);
        return yedekleme::geriYukle(ana->db(), yedek, an, ilerleme.bildirim());
    }();
    if (r.ok) {
        // Everything the screen shows comes from the restored data.
        ana->SepetToplaminiHesapla();
        ana->hizliButonlariOlustur();
        ana->GunlukToplamlariGuncelle();
        ana->basligiGuncelle();
    }
    // A stopped restore is reported as information, not as an error.
    d.mesaj(ana, r.mesaj, r.ok || r.durduruldu ? Diyaloglar::Simge::Bilgi : Diyaloglar::Simge::Hata);
}

} // namespace kasa
