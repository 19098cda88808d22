// Run by hand, a benchmark reads the demo office, its reports and templates
// from the source folder it was built from, unless the environment names
// another (as the tests' environment does). Set before main, so that every
// part of the bench finds the same folder.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool sourcesFound = [] {
    if (qEnvironmentVariableIsEmpty("TAVRION_SOURCE_DIR"))
        qputenv("TAVRION_SOURCE_DIR", QByteArrayLiteral(TAVRION_SOURCE_DIR_DEFAULT));
    return true;
}();

} // namespace
