#pragma once
// What an operation came to: done (with its value), refused by the rules, or stopped by a
// fault of the database.
//
// A service says "no" by throwing Ret with the user's message (a check failed, a record is not
// there).  Storage throws VeritabaniHatasi for a fault of the engine, its reason already in
// Turkish, and GirdiHatasi when the engine refused what was typed (a text too long, an amount
// too large); the latter is a refusal too.  dene() runs an operation and turns all of these
// into one Sonuc, so whoever shows the outcome meets one shape.
//
// Throwing keeps the services straight-line: a fault can come from any statement deep in
// storage, the Transaction rolls back as the exception leaves its scope, and no service has to
// pass a failure up by hand.
#include "storage/girdihatasi.h"
#include "storage/hata.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

namespace kasa {

// A refusal by the rules; its text is shown to the user as it is.  Not a database error.
// A check on what the user typed names the field at fault by the service's own key (its
// `Alan` constants), so that the window can put the focus there; empty when none.
class Ret : public std::exception {
public:
    explicit Ret(QString mesaj, QString alan = QString())
        : m_mesaj(std::move(mesaj)), m_alan(std::move(alan)), m_utf8(m_mesaj.toUtf8()) {}
    const QString &mesaj() const { return m_mesaj; }
    const QString &alan() const { return m_alan; }
    const char *what() const noexcept override { return m_utf8.constData(); }
private:
    QString m_mesaj;
    QString m_alan;
    QByteArray m_utf8;
};

// Why an operation did not happen.
struct Basarisizlik {
    enum class Tur { Ret, Veritabani };
    Tur tur = Tur::Ret;
    QString mesaj;
    QString alan;            // a refusal's field key (see Ret), empty when none
};

template <class T>
class Sonuc {
public:
    using Deger = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    // Success: with the value, or with nothing for Sonuc<void>.
    Sonuc() requires std::is_void_v<T> : m_durum(std::monostate{}) {}
    Sonuc(Deger d) : m_durum(std::in_place_index<0>, std::move(d)) {}
    Sonuc(Basarisizlik b) : m_durum(std::in_place_index<1>, std::move(b)) {}

    static Sonuc ret(QString mesaj, QString alan = QString())
    {
        return Basarisizlik{Basarisizlik::Tur::Ret, std::move(mesaj), std::move(alan)};
    }
    static Sonuc veritabani(QString mesaj) { return Basarisizlik{Basarisizlik::Tur::Veritabani, std::move(mesaj), {}}; }

    bool tamam() const { return m_durum.index() == 0; }
    explicit operator bool() const { return tamam(); }
    bool reddedildi() const { return !tamam() && basarisizlik().tur == Basarisizlik::Tur::Ret; }
    bool veritabaniHatasi() const { return !tamam() && basarisizlik().tur == Basarisizlik::Tur::Veritabani; }

    // Only when not tamam().
    const Basarisizlik &basarisizlik() const { return std::get<1>(m_durum); }
    // The message of a failure; empty on success.
    QString mesaj() const { return tamam() ? QString() : basarisizlik().mesaj; }
    // The field a refusal names; empty on success, for a fault, or a refusal naming none.
    QString alan() const { return tamam() ? QString() : basarisizlik().alan; }

    // Throws the failure again as it came (Ret or VeritabaniHatasi), so that an operation
    // can stop on a check's outcome; nothing on success.
    void gecmezseFirlat() const
    {
        if (tamam())
            return;
        if (reddedildi())
            throw Ret(basarisizlik().mesaj, basarisizlik().alan);
        throw VeritabaniHatasi(basarisizlik().mesaj);
    }

    // Only when tamam().
    Deger &deger() { return std::get<0>(m_durum); }
    const Deger &deger() const { return std::get<0>(m_durum); }
    Deger &operator*() { return deger(); }
    const Deger &operator*() const { return deger(); }
    Deger *operator->() { return &deger(); }
    const Deger *operator->() const { return &deger(); }

private:
    std::variant<Deger, Basarisizlik> m_durum;
};

namespace detail {
template <class R>
struct SonucTuru { using type = Sonuc<R>; };
template <class U>
struct SonucTuru<Sonuc<U>> { using type = Sonuc<U>; };
} // namespace detail

// The Sonuc an operation returning R comes to (an operation returning a Sonuc keeps it).
template <class F>
using SonucOf = typename detail::SonucTuru<std::invoke_result_t<F>>::type;

// Runs `islem` and returns its outcome: its value; a refusal for Ret and GirdiHatasi; a
// database fault for any other VeritabaniHatasi.  Other exceptions pass through.
template <class F>
SonucOf<F> dene(F &&islem)
{
    using S = SonucOf<F>;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            std::invoke(std::forward<F>(islem));
            return S();
        } else {
            return S(std::invoke(std::forward<F>(islem)));
        }
    } catch (const Ret &e) {
        return S::ret(e.mesaj(), e.alan());
    } catch (const GirdiHatasi &e) {
        return S::ret(e.mesaj());
    } catch (const VeritabaniHatasi &e) {
        return S::veritabani(e.mesaj());
    }
}

} // namespace kasa
