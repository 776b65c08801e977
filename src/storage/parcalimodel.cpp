#include "storage/parcalimodel.h"

#include "storage/hata.h"
#include "storage/lehce.h"
#include "storage/sorgu.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kasa {

ParcaliModel::ParcaliModel(const QSqlDatabase &db, QObject *parent)
    : QSqlQueryModel(parent), m_db(db), m_sunucu(lehce::sunucu(db))
{
}

namespace {
// The engine's reason for a failed statement, as the program words it.
QString sorguHatasi(const QSqlError &e)
{
    return hataMetni(e.databaseText().isEmpty() ? e.text() : e.databaseText());
}

// The first `sutun` fields of the row a query stands on.
template <class Q>
QVariantList satirOku(const Q &q, int sutun)
{
    QVariantList satir;
    satir.reserve(sutun);
    for (int c = 0; c < sutun; ++c)
        satir << q.value(c);
    return satir;
}

QString secimMetni(const QStringList &alanlar, const QString &kaynak, const QString &sira)
{
    QString sql = QStringLiteral("SELECT ") + alanlar.join(QStringLiteral(", ")) + QLatin1Char(' ') + kaynak;
    if (!sira.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sira;
    return sql;
}
} // namespace

QString ParcaliModel::sorguMetni() const
{
    return m_sorgulandi ? secimMetni(m_sonAlanlar, m_sonKaynak, m_sonSira) : QString();
}

QList<QVariantList> ParcaliModel::imlectenOku(QSqlQuery &q, int sutun, int adet, bool *bitti, QString *hata)
{
    QList<QVariantList> out;
    *bitti = false;
    while (out.size() < adet) {
        if (!q.next()) {
            if (q.lastError().isValid())
                *hata = sorguHatasi(q.lastError());
            *bitti = true;
            q.finish();
            break;
        }
        out << satirOku(q, sutun);
    }
    return out;
}

void ParcaliModel::sorgula(const QStringList &alanlar, const QString &kaynak, const QVariantList &degerler,
                           const QString &sira)
{
    if (!m_sunucu) {
        // Forward only: the rows read are kept here, the view moves back and forth over them.
        auto q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        auto hata = [&q] { return VeritabaniHatasi(sorguHatasi(q->lastError())); };
        if (!q->prepare(secimMetni(alanlar, kaynak, sira)))
            throw hata();
        for (const QVariant &v : degerler)
            q->addBindValue(v);
        if (!q->exec())
            throw hata();
        // The first chunk is read before anything changes, so that a refused statement leaves
        // the list as it was.
        bool bitti = false;
        QString okumaHatasi;
        QList<QVariantList> ilk = imlectenOku(*q, int(alanlar.size()), kIlkParca, &bitti, &okumaHatasi);
        if (!okumaHatasi.isEmpty())
            throw VeritabaniHatasi(okumaHatasi);
        beginResetModel();
        m_imlec = bitti ? nullptr : std::move(q);
        m_anahtarlar.clear();
        m_sonAlanlar = alanlar;
        m_sonKaynak = kaynak;
        m_sonDegerler = degerler;
        m_sonSira = sira;
        m_sorgulandi = true;
        m_alanSayisi = int(alanlar.size());
        m_satirlar = std::move(ilk);
        m_bitti = bitti;
        setLastError(QSqlError());
        endResetModel();
        return;
    }

    QList<Anahtar> anahtarlar;
    for (const QString &parca : sira.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Anahtar a{parca.trimmed()};
        if (a.ifade.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            a.azalan = true;
            a.ifade.chop(5);
        } else if (a.ifade.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            a.ifade.chop(4);
        }
        a.ifade = a.ifade.trimmed();
        anahtarlar << a;
    }
    Q_ASSERT(!anahtarlar.isEmpty());

    // The first chunk is read before anything changes, so that a refused statement leaves the
    // list as it was.
    const QList<Anahtar> eskiAnahtarlar = std::exchange(m_anahtarlar, anahtarlar);
    const QStringList eskiAlanlar = std::exchange(m_sonAlanlar, alanlar);
    const QString eskiKaynak = std::exchange(m_sonKaynak, kaynak);
    const QVariantList eskiDegerler = std::exchange(m_sonDegerler, degerler);
    QList<QVariantList> ilk;
    try {
        ilk = oku(QString(), {}, kIlkParca);
    } catch (...) {
        m_anahtarlar = eskiAnahtarlar;
        m_sonAlanlar = eskiAlanlar;
        m_sonKaynak = eskiKaynak;
        m_sonDegerler = eskiDegerler;
        throw;
    }
    beginResetModel();
    m_sonSira = sira;
    m_sorgulandi = true;
    m_alanSayisi = int(alanlar.size());
    m_satirlar = std::move(ilk);
    m_bitti = m_satirlar.size() < kIlkParca;
    setLastError(QSqlError());
    endResetModel();
}

QList<QVariantList> ParcaliModel::oku(const QString &kosul, const QVariantList &kosulDegerleri, int adet) const
{
    // The list's statement inside, its sort keys selected under names of their own; the chunk's
    // condition and order outside, on those names.  The server folds the inner statement into
    // the outer one, so the indexes serve both.
    QStringList secilen = m_sonAlanlar;
    QStringList sira;
    for (int i = 0; i < m_anahtarlar.size(); ++i) {
        const QString ad = QStringLiteral("liste_anahtar_%1").arg(i);
        secilen << QLatin1Char('(') + m_anahtarlar.at(i).ifade + QStringLiteral(") AS ") + ad;
        sira << (m_anahtarlar.at(i).azalan ? ad + QStringLiteral(" DESC") : ad);
    }
    QString sql = QStringLiteral("SELECT * FROM (SELECT ") + secilen.join(QStringLiteral(", ")) + QLatin1Char(' ')
                  + m_sonKaynak + QStringLiteral(") AS liste");
    if (!kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    sql += QStringLiteral(" ORDER BY ") + sira.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT %1").arg(adet);
    Sorgu q(m_db, sql);
    for (const QVariant &v : m_sonDegerler)
        q.bind(v);
    for (const QVariant &v : kosulDegerleri)
        q.bind(v);
    q.exec();
    const int sutun = int(m_sonAlanlar.size() + m_anahtarlar.size());
    QList<QVariantList> out;
    while (q.next())
        out << satirOku(q, sutun);
    return out;
}

QList<QVariantList> ParcaliModel::sonrakiler(int adet) const
{
    // The rows after the last one read, in the server's order (an ascending key puts its empty
    // values last, a descending one first), are: those sharing every key but the last and
    // following it on the last key; then those sharing every key but the last two and
    // following it on the last but one; and so on to the first key.  Each part is one
    // statement of equalities and one range, which the list's index answers where it stops.
    const QVariantList &son = m_satirlar.constLast();
    const int m = int(m_anahtarlar.size());
    QList<QVariantList> out;
    for (int i = m - 1; i >= 0 && out.size() < adet; --i) {
        QStringList esit;
        QVariantList esitDegerler;
        for (int j = 0; j < i; ++j) {
            const QVariant &v = son.at(m_alanSayisi + j);
            if (v.isNull()) {
                esit << QStringLiteral("liste_anahtar_%1 IS NULL").arg(j);
            } else {
                esit << QStringLiteral("liste_anahtar_%1 = ?").arg(j);
                esitDegerler << v;
            }
        }
        const QString ad = QStringLiteral("liste_anahtar_%1").arg(i);
        const QVariant &v = son.at(m_alanSayisi + i);
        QList<std::pair<QString, QVariantList>> kisimlar;
        if (m_anahtarlar.at(i).azalan) {
            if (v.isNull())
                kisimlar.append({ad + QStringLiteral(" IS NOT NULL"), {}});
            else
                kisimlar.append({ad + QStringLiteral(" < ?"), {v}});
        } else if (!v.isNull()) {
            kisimlar.append({ad + QStringLiteral(" > ?"), {v}});
            // The last key is never empty.
            if (i < m - 1)
                kisimlar.append({ad + QStringLiteral(" IS NULL"), {}});
        }
        for (const auto &[kosul, degerler] : std::as_const(kisimlar)) {
            if (out.size() >= adet)
                break;
            const QStringList hepsi = esit + QStringList{kosul};
            out += oku(hepsi.join(QStringLiteral(" AND ")), esitDegerler + degerler, adet - int(out.size()));
        }
    }
    return out;
}

void ParcaliModel::yenile()
{
    if (!m_sorgulandi)
        return;
    // Copies: sorgula() replaces the members its arguments would otherwise refer to.
    const QStringList alanlar = m_sonAlanlar;
    const QString kaynak = m_sonKaynak;
    const QVariantList degerler = m_sonDegerler;
    const QString sira = m_sonSira;
    sorgula(alanlar, kaynak, degerler, sira);
}

int ParcaliModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

bool ParcaliModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_bitti;
}

void ParcaliModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_bitti)
        return;
    QList<QVariantList> yeni;
    QString hata;
    if (!m_sunucu) {
        bool bitti = true;
        if (m_imlec)
            yeni = imlectenOku(*m_imlec, m_alanSayisi, kParca, &bitti, &hata);
        if (bitti)
            m_imlec.reset();
        m_bitti = bitti;
    } else {
        try {
            yeni = m_satirlar.isEmpty() ? QList<QVariantList>() : sonrakiler(kParca);
            m_bitti = yeni.size() < kParca;
        } catch (const VeritabaniHatasi &e) {
            hata = e.mesaj();
            m_bitti = true;
        }
    }
    // Called by the view while it scrolls: the list ends where it could be read, and the
    // reason stays in lastError(), as QSqlQueryModel does with a failing fetch.
    if (!hata.isEmpty())
        setLastError(QSqlError(hata, QString(), QSqlError::StatementError));
    if (yeni.isEmpty())
        return;
    const int ilk = int(m_satirlar.size());
    beginInsertRows(QModelIndex(), ilk, ilk + int(yeni.size()) - 1);
    m_satirlar += std::move(yeni);
    endInsertRows();
}

bool ParcaliModel::satiraKadarGetir(int row)
{
    while (row >= rowCount() && canFetchMore())
        fetchMore();
    return row >= 0 && row < rowCount();
}

QVariant ParcaliModel::ham(int row, int col) const
{
    if (row < 0 || row >= m_satirlar.size() || col < 0 || col >= m_alanSayisi)
        return {};
    return m_satirlar.at(row).at(col);
}

} // namespace kasa
