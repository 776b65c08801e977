#pragma once
// Datasets: rows a caller has already selected and ordered, bound to a report under a name.
// The report only reads them; it never queries, filters or sorts.
//
// Values are passed typed, as QVariant:
//   - text: QString;
//   - counts and numbers: qint64 / int (whole numbers) or double;
//   - money: kasa::Money (QVariant::fromValue(money)); a double is accepted too; text in the
//     program's own form ("1.234,50", "150,5") is read as a number where a number format asks;
//   - dates: QDate, QTime or QDateTime.
#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace kasa::rapor {

// A source of rows read on demand, so a long list need not be copied.
class VeriKaynagi {
public:
    virtual ~VeriKaynagi() = default;
    virtual QStringList alanlar() const = 0;            // field names
    virtual int satirSayisi() const = 0;
    virtual QVariant deger(int satir, int alan) const = 0;

    // The index of a field, its name matched without regard to case; -1 when there is none.
    int alanNo(const QString &ad) const;
};

// Rows held in memory.
class VeriTablosu final : public VeriKaynagi {
public:
    VeriTablosu() = default;
    explicit VeriTablosu(QStringList alanlar, QList<QVariantList> satirlar = {});

    void satirEkle(QVariantList satir);   // short rows are padded with empty values
    void temizle() { m_satirlar.clear(); }

    QStringList alanlar() const override { return m_alanlar; }
    int satirSayisi() const override { return int(m_satirlar.size()); }
    QVariant deger(int satir, int alan) const override;

private:
    QStringList m_alanlar;
    QList<QVariantList> m_satirlar;
};

// Reads a list model (a QSqlQueryModel, for example) without copying it. Field names are the
// model's horizontal header texts; values are read with the edit role. `donustur` may turn a
// stored value into its typed form (ten-thousandths into kasa::Money, say).
class ModelVeriKaynagi final : public VeriKaynagi {
public:
    using Donusturucu = std::function<QVariant(int alan, const QVariant &deger)>;
    explicit ModelVeriKaynagi(QAbstractItemModel *model, Donusturucu donustur = {});

    QStringList alanlar() const override;
    int satirSayisi() const override;   // fetches the rest of a lazily filled model first
    QVariant deger(int satir, int alan) const override;

private:
    QPointer<QAbstractItemModel> m_model;
    Donusturucu m_donustur;
};

} // namespace kasa::rapor
