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
#include <utility>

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

// Rows read from a store a chunk at a time, in the order of a unique key (each chunk asks for
// the rows after the last key of the one before), keeping only the few chunks last read: a
// list of hundreds of thousands of rows is never held whole. The row count is given up front.
class ParcaliKaynak final : public VeriKaynagi {
public:
    struct Parca {
        QList<QVariantList> satirlar;
        QVariant sonAnahtar;   // the key of the last row, where the next chunk starts after
    };
    // Reads up to `adet` rows whose key follows `sonAnahtar`; an invalid key: from the first row.
    using Okuyucu = std::function<Parca(const QVariant &sonAnahtar, int adet)>;

    ParcaliKaynak(QStringList alanlar, int satirSayisi, Okuyucu oku, int parcaBoyu = 512, int tutulanParca = 4);

    QStringList alanlar() const override { return m_alanlar; }
    int satirSayisi() const override { return m_satirSayisi; }
    QVariant deger(int satir, int alan) const override;

    // How many chunks have been read from the store so far (each read counts).
    int okumaSayisi() const { return m_okuma; }
    // Rows held at the moment.
    int tutulanSatir() const;

private:
    const QList<QVariantList> &parca(int no) const;

    QStringList m_alanlar;
    int m_satirSayisi;
    Okuyucu m_oku;
    int m_parcaBoyu;
    int m_tutulan;
    mutable QList<QVariant> m_baslangiclar;                  // the key before chunk k (k = 0: none)
    mutable QList<std::pair<int, QList<QVariantList>>> m_onbellek;   // most recently used first
    mutable int m_okuma = 0;
};

} // namespace kasa::rapor
