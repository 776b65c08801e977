#pragma once
// Scripted answers for the preview's and the designer's dialogs.
#include "ui/report/rapordiyaloglari.h"

#include <QStringList>

namespace kasa::test {

class SahteRaporDiyaloglari final : public rapor::RaporDiyaloglari {
public:
    QString acilacak;               // answer of acilacakDosya ("" = cancel)
    QString kaydedilecek;           // answer of kaydedilecekDosya
    bool yaziciSecilsin = true;
    QString secilenYazici;
    int secilenKopya = 1;
    QStringList uyarilar;           // every warning shown
    QStringList sorulanBasliklar;   // titles of the file dialogs asked
    QString sonOnerilen;            // the file name the last save dialog suggested

    QString acilacakDosya(QWidget *, const QString &baslik, const QString &, const QString &) override
    {
        sorulanBasliklar << baslik;
        return acilacak;
    }
    QString kaydedilecekDosya(QWidget *, const QString &baslik, const QString &onerilen, const QString &) override
    {
        sorulanBasliklar << baslik;
        sonOnerilen = onerilen;
        return kaydedilecek;
    }
    void uyari(QWidget *, const QString &, const QString &metin) override { uyarilar << metin; }
    bool yaziciSec(QWidget *, QString *yazici, int *kopya) override
    {
        if (!yaziciSecilsin)
            return false;
        *yazici = secilenYazici;
        *kopya = secilenKopya;
        return true;
    }
};

} // namespace kasa::test
