#include "services/money/para_hareketi.h"

#include "storage/musteriler.h"

namespace kasa::parahareketi {

bool tusKabul(const QString &mevcut, QChar c)
{
    if (c == QLatin1Char(','))
        return !mevcut.isEmpty() && !mevcut.contains(QLatin1Char(','));
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

std::optional<Musteri> musteriYukle(const QSqlDatabase &db, qint64 musteriNo)
{
    const auto k = musteriler::oku(db, musteriNo);
    if (!k)
        return std::nullopt;
    return Musteri{k->MusteriNo, k->AdiSoyadi, k->bakiye()};
}

QStringList fisAlanlari(const Sonuc &s, const Girdi &g, bool tahsilat)
{
    QStringList a{QString::number(s.finansNo),
                  s.musteriAdi,
                  QString::number(s.musteriNo),
                  s.an.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                  g.tutar,
                  g.tip,
                  g.aciklama,
                  s.oncekiBakiye.toPlain()};
    if (tahsilat && !g.indirim.isEmpty())
        a << QStringLiteral("İNDİRİM : ") + g.indirim;
    return a;
}

} // namespace kasa::parahareketi
