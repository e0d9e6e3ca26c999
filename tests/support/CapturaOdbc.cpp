#include "support/CapturaOdbc.h"

#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace {
CapturaOdbc* gCaptura = nullptr;
}

CapturaOdbc::CapturaOdbc(QString sustituta) : sustituta_(std::move(sustituta)) {
    gCaptura = this;
}

CapturaOdbc::~CapturaOdbc() {
    gCaptura = nullptr;
}

// Stands before the driver manager's own: the program's calls reach this one first.
extern "C" SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT sentencia, SQLWCHAR* texto, SQLINTEGER largo) {
    using Real = SQLRETURN(SQL_API*)(SQLHSTMT, SQLWCHAR*, SQLINTEGER);
    // Looked up once, on the first call, as the next SQLExecDirectW after this one in the linker's
    // search order.
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SQLExecDirectW"));
    if (gCaptura == nullptr) return real(sentencia, texto, largo);
    gCaptura->anotar(QString::fromUtf16(reinterpret_cast<const char16_t*>(texto),
                                        largo == SQL_NTS ? -1 : qsizetype(largo)));
    const QString& s = gCaptura->sustituta();
    // A copy ending in its null, alive until the real call returns; the length passed counts
    // UTF-16 units.
    std::vector<char16_t> propia(s.utf16(), s.utf16() + s.size() + 1);
    return real(sentencia, reinterpret_cast<SQLWCHAR*>(propia.data()), SQLINTEGER(s.size()));
}
