// Any text, alone or as the condition of a lookup's statement, on the company server's road: what
// the program would send is what an independent reading of the server's lexical rules reads, token
// for token, as one batch and one read.
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "Entrada.h"
#include "outside/ado/CortesSql.h"
#include "outside/ado/sqlite/Lexico.h"
#include "support/LecturaDeReferencia.h"

namespace {

bool LoLeeElServidor(const QString& s) {
    const LecturaDeReferencia l = LeerPorReglasDelServidor(s);
    if (l.conLineaGo || !LecturaDeReferenciaEsUnaConsulta(l)) return false;
    qsizetype k = 0;
    for (const ado::sqlite::Pieza& p : ado::sqlite::Tokenizar(s)) {
        const bool porSigno = p.es(ado::sqlite::Clase::Operador);
        for (qsizetype desde = p.inicio; desde < p.fin; ++k) {
            const qsizetype hasta = porSigno ? desde + 1 : p.fin;
            if (k >= l.tokens.size() || l.tokens[k].desde != desde || l.tokens[k].hasta != hasta)
                return false;
            if (l.tokens[k].clase == TokenDeReferencia::Moneda ||
                l.tokens[k].clase == TokenDeReferencia::Otro)
                return false;
            desde = hasta;
        }
    }
    return k == l.tokens.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    QString s = TextoDeEntrada(datos, largo);
    if (datos[0] & 2)
        s = QStringLiteral("SELECT TOP 1000 Codigo,Descripcion FROM SS_MA_CUENTAS  with(nolock)  WHERE ") +
            s + QStringLiteral(" ORDER BY Codigo");
    if (ado::ConsultaDeLectura(s) && ado::LeidaComoElServidor(s) && !LoLeeElServidor(s)) std::abort();
    return 0;
}
