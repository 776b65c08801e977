/*
 * Builds the sample tables that the report tests bind to the documents: a helper that turns a
 * decimal into Money, and builders for the business profile, the order receipt buffer and the
 * payment receipt buffer. Each call returns a fresh VeriTablosu whose field names are the ones the
 * built-in layouts reference, so binding it under the data set name fills the printed fields.
 * Default arguments give the usual sample, and tests override the note, amount, discount text or
 * row count to vary a document.
 */
#pragma once
// Small rows for the printed documents, bound the way the windows bind them.
#include "core/money.h"
#include "report/rapor.h"
#include "report/yerlesik.h"

#include <QDateTime>

namespace kasa::test {

// Money stores ten-thousandths, so the amount is scaled and rounded to the nearest unit. For
// example, 10.25 gives raw 102500, and 0.5 gives 5000, which prints as 0,50.
inline QVariant para(double d)
{
    return QVariant::fromValue(kasa::Money::fromRaw(qint64(std::llround(d * 10000))));
}

inline rapor::VeriTablosu ornekUretici()
{
    // A single business row; the name, address, phone, e-mail and web texts are what the
    // documents' headers and footers are expected to show.
    return rapor::VeriTablosu({QStringLiteral("UreticiNo"), QStringLiteral("UreticiAdi"), QStringLiteral("Adres"),
                               QStringLiteral("TelefonNumarasi"), QStringLiteral("EpostaAdresi"),
                               QStringLiteral("InternetAdresi")},
                              {{1, QStringLiteral("FINDIKÇI AHMET"), QStringLiteral("Çarşı Mah. No: 12 Giresun"),
                                QStringLiteral("0454 111 22 33"), QStringLiteral("info@ornek.com.tr"),
                                QStringLiteral("www.ornek.com.tr")}});
}

// The order receipt buffer as completing an order fills it.
inline rapor::VeriTablosu ornekTablo3(const QString &not_ = QStringLiteral("Kavrulmuş olsun"),
                                      const QString &tutar = QStringLiteral("1250,5"))
{
    // The values go to Kimlik, Alan1 to Alan10 in order. Alan3, the quantity, and the other empty
    // slots stay empty. Alan7 is the note, Alan9 is the amount as text ("1250,5" prints as
    // "1.250,50"), and Alan10 is a date-time text.
    return rapor::VeriTablosu(
        {QStringLiteral("Kimlik"), QStringLiteral("Alan1"), QStringLiteral("Alan2"), QStringLiteral("Alan3"),
         QStringLiteral("Alan4"), QStringLiteral("Alan5"), QStringLiteral("Alan6"), QStringLiteral("Alan7"),
         QStringLiteral("Alan8"), QStringLiteral("Alan9"), QStringLiteral("Alan10")},
        {{1, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("0532 000 11 22"), QString(), QString(),
          QStringLiteral("7000001"), QString(), not_, QString(), tutar, QStringLiteral("2024-03-15 14:05:00")}});
}

// The collection/payment receipt buffer.
inline rapor::VeriTablosu ornekYedek1(int satir = 1, const QString &indirim = QStringLiteral("İNDİRİM : 10"))
{
    // The header has Kimlik plus Alan1 to Alan20, 21 fields, but each row gives values only for
    // Kimlik through Alan9.
    QStringList alanlar{QStringLiteral("Kimlik")};
    for (int i = 1; i <= 20; ++i)
        alanlar << QStringLiteral("Alan%1").arg(i);
    rapor::VeriTablosu t(alanlar);
    // Row i gets Kimlik i+1 and document code 501+i as its Alan1. For example, 30 rows give codes
    // 501 to 530, which the roll-paper test looks up one by one. Alan8 holds the balance and Alan9
    // the discount text, which may be empty.
    for (int i = 0; i < satir; ++i)
        t.satirEkle({i + 1, QString::number(501 + i), QStringLiteral("Ali Veli"), QStringLiteral("42"),
                     QStringLiteral("15.03.2024 14:05:00"), QStringLiteral("1500"), QStringLiteral("Nakit"),
                     QStringLiteral("açıklama"), QStringLiteral("-250,00"), indirim});
    return t;
}

} // namespace kasa::test
