// Sets of rows: the server's OFFSET ... FETCH, and the sets the engine keeps in a temporary index
// (the rows of a UNION, EXCEPT or INTERSECT, and what an IN looks in).
//
// The engine's temporary index goes wrong when a text that is empty and one that is a single blank,
// equal in the company's collation, are put in it by turns: it answers "database disk image is
// malformed", or loses rows. Each set is therefore built so that no two equal values reach such an
// index: a compound sorts its rows and merges them (ORDER BY), an IN looks in the distinct values of
// its subquery, and a list of quoted texts holds each value once.
#include "outside/ado/sqlite/ExtensionesSqlite.h"
#include "outside/ado/sqlite/Reescritura.h"

namespace ado::sqlite {

namespace {

// The ROW or ROWS that closes the count starting at `desde`, at its level; -1 when none.
qsizetype FinDeCuenta(const Piezas& ps, const std::vector<qsizetype>& pareja, qsizetype desde) {
    for (qsizetype k = desde; k < ps.size(); ++k) {
        if (ps[k].es(Clase::AbreParen)) {
            k = pareja[k];
        } else if (ps[k].es(Clase::CierraParen) || ps[k].es(Clase::PuntoYComa)) {
            return -1;
        } else if (ps[k].esPalabra(u"ROW") || ps[k].esPalabra(u"ROWS")) {
            return k > desde ? k : -1;
        }
    }
    return -1;
}

// The compound at the level that opens after `desde` (0 or a "(" + 1) and closes at `hasta`:
// whether an operator of it removes equal rows, and whether it sorts.
struct Compuesto {
    bool quitaIguales = false;
    bool ordena = false;
};

Compuesto LeerCompuesto(const Piezas& ps, const std::vector<qsizetype>& pareja, qsizetype desde,
                        qsizetype hasta) {
    Compuesto c;
    for (qsizetype k = desde; k < hasta; ++k) {
        if (ps[k].es(Clase::AbreParen)) {
            k = pareja[k];
        } else if (ps[k].esPalabra(u"UNION") || ps[k].esPalabra(u"EXCEPT") || ps[k].esPalabra(u"INTERSECT")) {
            if (!(k + 1 < hasta && ps[k + 1].esPalabra(u"ALL"))) c.quitaIguales = true;
            c.ordena = false;  // an ORDER BY before the operator sorts a branch, not the whole
        } else if (ps[k].esPalabra(u"ORDER") && k + 1 < hasta && ps[k + 1].esPalabra(u"BY")) {
            c.ordena = true;
        }
    }
    return c;
}

// Where the level's own LIMIT begins, or `hasta`: the ORDER BY goes before it.
qsizetype AntesDelLimite(const Piezas& ps, const std::vector<qsizetype>& pareja, qsizetype desde,
                         qsizetype hasta) {
    for (qsizetype k = desde; k < hasta; ++k) {
        if (ps[k].es(Clase::AbreParen))
            k = pareja[k];
        else if (ps[k].esPalabra(u"LIMIT"))
            return k;
    }
    return hasta;
}

// The quoted texts of the list in (abre, cierra) that repeat one before them in the collation:
// the commas before them and the texts go.
void QuitarRepetidos(const Piezas& ps, qsizetype abre, qsizetype cierra, Edicion& e) {
    QList<QString> vistos;
    for (qsizetype k = abre + 1; k < cierra; k += 2) {
        const bool solo = ps[k].es(Clase::Texto) && (k + 1 == cierra || ps[k + 1].es(Clase::Coma));
        if (!solo) return;  // anything but a list of quoted texts is left as written
    }
    for (qsizetype k = abre + 1; k < cierra; k += 2) {
        const QString valor = ps[k].contenidoTexto();
        bool repetido = false;
        for (const QString& v : vistos) repetido = repetido || CompararTextos(v, valor) == 0;
        if (repetido)
            e.quitar(k - 1, k);
        else
            vistos.append(valor);
    }
}

}  // namespace

Piezas OffsetALimit(const Piezas& ps) {
    bool hay = false;
    for (const Pieza& p : ps) hay = hay || p.esPalabra(u"OFFSET");
    if (!hay) return ps;
    const std::vector<qsizetype> pareja = Parejas(ps);
    if (pareja.size() != static_cast<size_t>(ps.size())) return ps;
    Edicion e(ps);
    for (qsizetype i = 0; i < ps.size(); ++i) {
        if (!ps[i].esPalabra(u"OFFSET")) continue;
        const qsizetype filas = FinDeCuenta(ps, pareja, i + 1);
        if (filas < 0) continue;
        QString cuantas = QStringLiteral("-1");
        qsizetype fin = filas;
        if (filas + 2 < ps.size() && ps[filas + 1].esPalabra(u"FETCH") &&
            (ps[filas + 2].esPalabra(u"NEXT") || ps[filas + 2].esPalabra(u"FIRST"))) {
            const qsizetype otras = FinDeCuenta(ps, pareja, filas + 3);
            if (otras < 0 || otras + 1 >= ps.size() || !ps[otras + 1].esPalabra(u"ONLY")) continue;
            cuantas = Unir(ps, filas + 3, otras).trimmed();
            fin = otras + 1;
        }
        e.cambiar(i, "LIMIT " + cuantas + " OFFSET " + Unir(ps, i + 1, filas).trimmed());
        e.quitar(i + 1, fin);
        i = fin;
    }
    return e.aplicar();
}

Piezas AjustarConjuntos(const Piezas& ps) {
    const std::vector<qsizetype> pareja = Parejas(ps);
    if (pareja.size() != static_cast<size_t>(ps.size())) return ps;
    const qsizetype n = ps.size();
    Edicion e(ps);
    // Each level: the statement, then every parenthesised query.
    const auto nivel = [&](qsizetype desde, qsizetype hasta) {
        const Compuesto c = LeerCompuesto(ps, pareja, desde, hasta);
        if (c.quitaIguales && !c.ordena)
            e.insertarAntes(AntesDelLimite(ps, pareja, desde, hasta), " ORDER BY 1");
    };
    nivel(0, n);
    for (qsizetype i = 0; i < n; ++i) {
        if (!ps[i].es(Clase::AbreParen)) continue;
        const qsizetype cierra = pareja[i];
        const bool consulta =
            i + 1 < cierra && (ps[i + 1].esPalabra(u"SELECT") || ps[i + 1].esPalabra(u"WITH"));
        if (consulta) nivel(i + 1, cierra);
        if (i == 0 || !ps[i - 1].esPalabra(u"IN")) continue;
        if (consulta) {
            e.insertarAntes(i + 1, "SELECT DISTINCT * FROM (");
            e.insertarAntes(cierra, ")");
        } else {
            QuitarRepetidos(ps, i, cierra, e);
        }
    }
    return e.aplicar();
}

}  // namespace ado::sqlite
