#pragma once
// How far a long operation has got, and whether the user asked it to stop: a window passes one
// to a service, which calls it between steps.  No widgets here.
#include <QtGlobal>
#include <functional>

namespace kasa {

// `yapilan` of `toplam` steps done (`toplam` 0: the amount of work is not known).  Returns
// false when the user asked to stop; the operation then undoes what it had begun.
using Ilerleme = std::function<bool(qint64 yapilan, qint64 toplam)>;

// Calls `f` when there is one; true (go on) when there is none.
inline bool ilerle(const Ilerleme &f, qint64 yapilan, qint64 toplam) { return !f || f(yapilan, toplam); }

} // namespace kasa
