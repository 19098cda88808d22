// Speed of the Greek search form and comparison, which search, login, look-ups
// and grid sorting call constantly, against what Qt offers for the same jobs,
// measured in the same run: QString::toUpper and a Greek QCollator.

#include "Oxal_LangLib.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Builds random lists of made-up Greek names and times two jobs on them, upper-casing and sorting,
// first with the library's own function and then with Qt's. Both sides of a job work on the same
// list, and the fastest round of each goes into one printed line with their ratio. The two jobs
// share nothing but the constants and helpers, so their order in main does not matter.
constexpr int NamesToUpperCase = 1'000'000;
constexpr int NamesToSort = 100'000;
constexpr int Rounds = 3;

// Short names as users type them: either case, accents, a Latin look-alike
// here and there, a stray blank.
QStringList typedNames(int count)
{
    const QStringList syllables{u"πα"_s, u"πά"_s, u"δο"_s, u"πού"_s, u"λος"_s, u"ΓΕ"_s, u"ώρ"_s, u"γι"_s,
                                u"ος"_s, u"Αθ"_s, u"ήν"_s, u"α"_s, u"ΚΑ"_s, u"ρα"_s, u"μα"_s, u"νλ"_s,
                                u"ής"_s, u"Ni"_s, u"ko"_s, u"AN"_s, u"ϊ"_s, u"ΰ"_s, u"ξέ"_s, u"ψη"_s};
    // The fixed seed gives the same names on each run with the same standard library, so figures
    // from different runs can be compared.
    std::mt19937 random(20261215);
    // Both bounds are inclusive, hence the minus one: without it the index could land one past the
    // last syllable.
    std::uniform_int_distribution<int> syllable(0, int(syllables.size()) - 1);
    std::uniform_int_distribution<int> length(2, 5);
    std::uniform_int_distribution<int> blank(0, 9);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int part = length(random); part > 0; --part)
            name += syllables[syllable(random)];
        // Draws 0 to 9, so about one name in ten gets a blank at both ends.
        if (blank(random) == 0)
            name = u' ' + name + u' ';
        names += name;
    }
    return names;
}

// The best of a few rounds, in milliseconds.
double bestMilliseconds(const std::function<void()> &work)
{
    double best = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char *job, const char *ours, double oursMs, const char *peer, double peerMs)
{
    std::printf("%s: %s %.1f ms, %s %.1f ms, ratio %.2f (below 1 is faster than the peer)\n", job, ours,
                oursMs, peer, peerMs, oursMs / peerMs);
}

qsizetype totalLength(const QStringList &names, QString (*transform)(const QString &))
{
    qsizetype total = 0;
    for (const QString &name : names)
        total += transform(name).size();
    return total;
}

void benchUpperCase()
{
    const QStringList names = typedNames(NamesToUpperCase);
    // Writing the totals to a volatile keeps the compiler from dropping the conversions as unused
    // work.
    volatile qsizetype sink = 0;
    const double ours = bestMilliseconds(
        [&] { sink = sink + totalLength(names, [](const QString &s) { return Uni_UpperCase(s); }); });
    const double peer = bestMilliseconds(
        [&] { sink = sink + totalLength(names, [](const QString &s) { return s.toUpper(); }); });
    report("upper-case 10^6 names", "Uni_UpperCase", ours, "QString::toUpper", peer);
}

void benchSort()
{
    const QStringList names = typedNames(NamesToSort);
    QCollator collator{QLocale(QLocale::Greek, QLocale::Greece)};
    const double ours = bestMilliseconds([&] {
        // Each round needs an unsorted list. The assignment only shares the data; the non-const
        // begin() then detaches it, so the copying falls inside the time of both sides alike.
        QStringList copy = names;
        std::sort(copy.begin(), copy.end(),
                  [](const QString &a, const QString &b) { return Uni_CompareText(a, b) < 0; });
    });
    const double peer = bestMilliseconds([&] {
        QStringList copy = names;
        std::sort(copy.begin(), copy.end(),
                  [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    });
    report("sort 100,000 names", "Uni_CompareText", ours, "QCollator (Greek)", peer);
}

} // namespace

int main()
{
    benchUpperCase();
    benchSort();
    return 0;
}
