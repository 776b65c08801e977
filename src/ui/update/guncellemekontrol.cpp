#include "ui/update/guncellemekontrol.h"

#include "core/surum.h"
#include "services/update/guncelleme.h"
#include "services/update/imza.h"
#include "ui/diyalog.h"
#include "ui/update/TFormUpdate.h"

#include <QCoreApplication>
#include <memory>

namespace kasa {

void guncellemeKontrolEt(QWidget *anaPencere, const QString &uygulamaAdi, const QString &programYolu, int zamanAsimiMs)
{
    const QString sunucu = guncelleme::sunucu();
    if (sunucu.isEmpty())
        return;
    const QString program = programYolu.isEmpty() ? QCoreApplication::applicationFilePath() : programYolu;
    auto &d = Diyaloglar::instance();

    const guncelleme::Yanit y = guncelleme::sorgula(guncelleme::istekAdresi(sunucu, guncelleme::yerelKimlik(uygulamaAdi)),
                                                    SurumNo(),
                                                    zamanAsimiMs > 0 ? zamanAsimiMs : guncelleme::KontrolZamanAsimiMs);
    switch (y.tur) {
    case guncelleme::Yanit::Tur::Hata:
        d.mesaj(anaPencere, guncelleme::Mesaj::HataOnEki + y.mesaj, Diyaloglar::Simge::Hata);
        return;
    case guncelleme::Yanit::Tur::Ret:
        d.mesaj(anaPencere, y.mesaj, Diyaloglar::Simge::Bilgi);
        return;
    case guncelleme::Yanit::Tur::Guncel:
        return;
    case guncelleme::Yanit::Tur::YeniSurum:
        break;
    }
    // An update that is not signed as this newer version is refused before the user is asked.
    const QString sorun = guncelleme::manifestoDogrula(y.manifesto, y.imza, guncelleme::acikAnahtar(),
                                                       uygulamaAdi, y.surum, SurumNo(), nullptr);
    if (!sorun.isEmpty()) {
        d.mesaj(anaPencere, guncelleme::Mesaj::HataOnEki + sorun, Diyaloglar::Simge::Hata);
        return;
    }
    if (!d.soru(anaPencere, guncelleme::Mesaj::SoruBasligi, guncelleme::Mesaj::Soru))
        return;

    // Shown while it downloads so that progress and "İptal Et" can be seen; after a failure it
    // stays, modal, until the user closes it.
    auto pencere = std::make_unique<TFormUpdate>(anaPencere);
    pencere->setProgramYolu(program);
    if (zamanAsimiMs > 0)
        pencere->setZamanAsimi(zamanAsimiMs);
    pencere->setWindowModality(Qt::ApplicationModal);
    pencere->show();
    const bool tamam = pencere->StartDownload(y.indirmeAdresi, guncelleme::indirmeYolu(program), y.manifesto, y.imza,
                                              y.surum);
    if (!tamam && pencere->isVisible())
        pencere->exec();
}

bool baslangictaGuncellemeKontrolu()
{
    // Without an update server there is nothing to ask, not even the network state.
    if (guncelleme::sunucu().isEmpty())
        return false;
    return guncelleme::baslangictaKontrolEdilir(QCoreApplication::applicationFilePath(), guncelleme::sistemCevrimici());
}

} // namespace kasa
