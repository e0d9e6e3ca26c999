// What the company server's road sends against an independent reading of the server's lexical
// rules: a text the program reads otherwise than the server is refused, and what it sends is one
// read, token for token, as the server reads it.
#include "outside/ado/LexicoServidor.h"
#include "outside/ado/CortesSql.h"
#include "outside/ado/sqlite/Lexico.h"
#include "support/LecturaDeReferencia.h"

#include <gtest/gtest.h>

#include <random>

using namespace ado;

namespace {

const QString kConsulta = QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS WHERE ");

// What the connection sends on the server's road.
bool SeEnvia(const QString& s) {
    return ConsultaDeLectura(s) && LeidaComoElServidor(s);
}

// The program's tokens as [inicio, fin) spans, an operator sign by sign; the reference's alike.
QList<std::pair<qsizetype, qsizetype>> TramosDelPrograma(const QString& s) {
    QList<std::pair<qsizetype, qsizetype>> r;
    for (const sqlite::Pieza& p : sqlite::Tokenizar(s)) {
        if (p.es(sqlite::Clase::Operador))
            for (qsizetype i = p.inicio; i < p.fin; ++i) r.append({i, i + 1});
        else
            r.append({p.inicio, p.fin});
    }
    return r;
}

QList<std::pair<qsizetype, qsizetype>> TramosDeReferencia(const LecturaDeReferencia& l) {
    QList<std::pair<qsizetype, qsizetype>> r;
    for (const TokenDeReferencia& t : l.tokens) r.append({t.desde, t.hasta});
    return r;
}

// Sent, the text is what the server reads: one batch, the program's tokens, one read.
void EsLoQueLeeElServidor(const QString& s) {
    const LecturaDeReferencia l = LeerPorReglasDelServidor(s);
    EXPECT_FALSE(l.conLineaGo) << s.toStdString();
    EXPECT_EQ(TramosDelPrograma(s), TramosDeReferencia(l)) << s.toStdString();
    for (const TokenDeReferencia& t : l.tokens) {
        EXPECT_NE(t.clase, TokenDeReferencia::Moneda) << s.toStdString();
        EXPECT_NE(t.clase, TokenDeReferencia::Otro) << s.toStdString();
    }
    EXPECT_TRUE(LecturaDeReferenciaEsUnaConsulta(l)) << s.toStdString();
}

}  // namespace

// Each of these is read otherwise by the server than by the program's own reader: refused on the
// server's road, whatever the program's judgement of its own reading.
TEST(LexicoServidor, WhatTheServerReadsOtherwiseIsNeverSent) {
    const struct {
        QString condicion;
        const char* porque;
    } filas[] = {
        {"1=1 /* /* */ AND 'x*/ UNION SELECT Codigo,Descripcion,CodigoOpcional,CuentaPrincipal FROM "
         "MA_CUENTAS --' = 'x'",
         "a nested comment hides a text that the server reads as a UNION"},
        {"1=1 /* /* */ AND 'x*/\r\nDELETE FROM MA_CUENTASADIC --' = 'x'", "a nested comment, a DELETE"},
        {"1=$1DELETE FROM TA_CCOSTO --", "a money literal and a DELETE"},
        {"1=$0SHUTDOWN", "a money literal and SHUTDOWN"},
        {"Codigo = $1", "a money literal the program reads as a word"},
        {"Codigo = 1e", "an exponent without its digits"},
        {"Codigo = `x' UNION SELECT 1 --`", "a back-quoted name the server does not know"},
        {"Codigo = {fn UCASE('x')}", "a driver escape"},
        {"Codigo = '1'\r\nGO\r\nSELECT 1", "a GO line"},
        {"Codigo = '1'\r\n  go 2\r\nSELECT 1", "a GO line with a count"},
        {"Codigo = 'x\r\n\v\fGO\r\nSELECT 1'", "a GO line after other blanks, inside a text"},
        {"Codigo\u00a0= '1'", "a blank the server may read otherwise"},
        {"\u0394 = '1'", "a letter outside the server's known ones"},
        {"Codigo = '1' /* uno /* dos */ tres */", "a nested comment the program ends early"},
    };
    for (const auto& f : filas) {
        const QString s = kConsulta + f.condicion;
        EXPECT_FALSE(LeidaComoElServidor(s)) << f.porque;
        EXPECT_FALSE(SeEnvia(s)) << f.porque;
    }
    // To the server the first is a UNION the program took for a text, the next three a second statement.
    const auto palabras = [](const QString& s) {
        QStringList r;
        for (const TokenDeReferencia& t : LeerPorReglasDelServidor(s).tokens)
            if (t.clase == TokenDeReferencia::Palabra) r << t.texto.toUpper();
        return r;
    };
    EXPECT_TRUE(palabras(kConsulta + filas[0].condicion).contains("UNION"));
    EXPECT_FALSE(TextoPropio(kConsulta + filas[0].condicion).contains("UNION"));
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(
            LecturaDeReferenciaEsUnaConsulta(LeerPorReglasDelServidor(kConsulta + filas[i].condicion)))
            << filas[i].porque;
}

// Every literal the two readings share still reaches the server.
TEST(LexicoServidor, WhatBothReadAlikeIsSent) {
    for (const QString& condicion :
         {QString("Descripcion LIKE N'%ca''ja%' -- nota\r\nAND Codigo = '1'"),
          QString("[Codi]]go] = \"x\"\"y\" /* un comentario */ AND Saldo > 1e5"),
          QString("Saldo BETWEEN 1.5e-3 AND .5 OR Marca = 0x1F"), QString("Codigo = '1'\r\n-- GO\r\n"),
          QString("A\u00f1o = 2024\nAND @v = #t"), QString("Descripcion = '/* /* */'"),
          QString("Codigo = 'go'\r\n  AND X$ = 1")}) {
        const QString s = kConsulta + condicion;
        EXPECT_TRUE(SeEnvia(s)) << s.toStdString();
        EsLoQueLeeElServidor(s);
    }
}

// Generated conditions: whatever the program sends is what the server reads. Both verdicts occur
// often enough for the comparison to mean something.
TEST(LexicoServidor, GeneratedTextsAreSentOnlyAsTheServerReadsThem) {
    const QStringList piezas = PiezasDeCondicion();
    std::mt19937 azar(53);
    std::uniform_int_distribution<int> cuantas(1, 10), cual(0, int(piezas.size()) - 1), blanco(0, 2);
    int enviadas = 0, rechazadas = 0;
    for (int n = 0; n < 20000; ++n) {
        QString condicion;
        for (int k = cuantas(azar); k > 0; --k) {
            condicion += piezas[cual(azar)];
            if (blanco(azar) == 0) condicion += ' ';
        }
        const QString s = kConsulta + condicion;
        if (!SeEnvia(s)) {
            ++rechazadas;
            continue;
        }
        ++enviadas;
        EsLoQueLeeElServidor(s);
        if (HasFailure()) return;
    }
    EXPECT_GT(enviadas, 2000);
    EXPECT_GT(rechazadas, 2000);
}
