/*
 * Checks that an in-memory SQLite database, with the program's extensions registered and
 * statements passed through TraducirSentencia or TraducirLote, gives the results the tests expect
 * from the server. The areas covered are collations, LIKE, TOP, dates, number and text
 * conversions, and text functions. Each test gets a fresh database from SetUp with two tables that
 * use the SERVIDOR and SERVIDOR_FECHA collations. Tests load data with Ejecutar, which is not
 * translated, and then query through Filas, Valor, Falla or EjecutarLote, which translate first.
 * Collation properties are checked twice: directly through CompararTextos and through the engine's
 * comparisons, sort, DISTINCT, UNION and GROUP BY.
 */
#include "outside/ado/sqlite/ExtensionesSqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <random>

#include "outside/ado/sqlite/TraductorSql.h"
#include "support/ImprimeQt.h"

using ado::sqlite::TraducirLote;
using ado::sqlite::TraducirSentencia;

namespace {

// An in-memory engine that runs the program's statements through the translation.
class EngineExtensions : public ::testing::Test {
  protected:
    // A new ":memory:" database per test keeps tests independent. Registration comes before the
    // CREATE TABLE statements because those name the collations SERVIDOR and SERVIDOR_FECHA.
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        ado::sqlite::RegistrarExtensiones(db_);
        // These statements go to SQLite untranslated, so they use SQLite's syntax and name the
        // collations directly.
        Ejecutar(
            "CREATE TABLE MA_CUENTAS (CODIGO varchar(20) COLLATE SERVIDOR, DESCRIPCION varchar(60) COLLATE "
            "SERVIDOR, PERIODO varchar(6) COLLATE SERVIDOR, ORDEN int)");
        Ejecutar(
            "CREATE TABLE MV_EJERCICIOS (PERIODO int, [Fecha Desde] datetime COLLATE SERVIDOR_FECHA, "
            "[Fecha Hasta] datetime COLLATE SERVIDOR_FECHA)");
    }
    void TearDown() override { sqlite3_close(db_); }

    // Runs the engine's own SQL; fails the test on an error.
    void Ejecutar(const QString& sql) {
        char* error = nullptr;
        // sqlite3_exec runs every statement in the text. It allocates the message that
        // sqlite3_free releases below, and sqlite3_free accepts a null pointer.
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
        // EXPECT rather than ASSERT, so a failing setup statement is reported and the test still
        // runs on.
        EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    }

    // Translates a statement of the program and gives its rows, columns joined by "|".
    QStringList Filas(const QString& sentencia) {
        QStringList filas;
        // The translated UTF-8 bytes are kept in a local array so the pointer stays valid while
        // the statement is prepared.
        const QByteArray sql = TraducirSentencia(sentencia).toUtf8();
        sqlite3_stmt* st = nullptr;
        // Only the first statement of the translated text is prepared, because the tail pointer is
        // not requested.
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(db_);
            return filas;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList columnas;
            // SQL NULL is rendered as the word NULL, so a row holding 'x' and NULL reads "x|NULL",
            // distinct from an empty text.
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                columnas << (sqlite3_column_type(st, c) == SQLITE_NULL
                                 ? QString("NULL")
                                 : QString::fromUtf8(
                                       reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            filas << columnas.join(u'|');
        }
        // After the loop, rc is either SQLITE_DONE or the error that stopped the stepping. An
        // error here means rows already gathered may be incomplete.
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return filas;
    }

    // Reports whether the translated statement failed to prepare or run, and discards any rows.
    // Tests use it for statements that must raise an error, such as out-of-range conversions.
    bool Falla(const QString& sentencia) {
        return sqlite3_exec(db_, TraducirSentencia(sentencia).toUtf8().constData(), nullptr, nullptr,
                            nullptr) != SQLITE_OK;
    }

    // Gives only the first row. An empty result yields "<sin filas>", so it cannot match an
    // expected value such as "" or "0".
    QString Valor(const QString& sentencia) {
        const QStringList f = Filas(sentencia);
        return f.isEmpty() ? QString("<sin filas>") : f.first();
    }

    // Runs a batch statement by statement; a failing one does not stop the rest.
    int EjecutarLote(const QString& lote) {
        int fallidas = 0;
        // Each translated item's sql runs in its own exec. A failure is only counted, and changes
        // from earlier items stay in effect, including an open transaction.
        for (const auto& s : TraducirLote(lote))
            if (sqlite3_exec(db_, s.sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                ++fallidas;
        return fallidas;
    }

    // Owned by the fixture: opened in SetUp and closed in TearDown.
    sqlite3* db_ = nullptr;
};

}  // namespace

TEST_F(EngineExtensions, CollationIgnoresCaseBeyondAsciiAndTrailingBlanks) {
    Ejecutar(
        "INSERT INTO MA_CUENTAS VALUES ('Ñandú', 'Ave corredora', '2024 ', 2), ('abc  ', 'x', '2023', 1), "
        "('ABD', 'y', '2023', 3)");
    // 'ñANDÚ  ' finds 'Ñandú', so case is folded for non-ASCII letters and trailing blanks of both
    // the column and the literal are ignored.
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO = 'ñANDÚ  '"), QStringList({"2"}));
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO = 'ABC'"), QStringList({"1"}));
    // Expressions over the column compare the same way as the column.
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) ='ñandú'"), QStringList({"2"}));
    // In byte order 'ABD' would come before 'abc  '. Under the collation, 'abc' < 'abd' ignoring
    // case, and 'Ñ' sorts after the ASCII letters.
    EXPECT_EQ(Filas("SELECT CODIGO FROM MA_CUENTAS ORDER BY CODIGO"), QStringList({"abc  ", "ABD", "Ñandú"}));
    // 'abc  ' equals 'ABC ' under the collation, so only rows 2 and 3 differ from it.
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO <> 'ABC ' ORDER BY ORDEN"),
              QStringList({"2", "3"}));
}

TEST_F(EngineExtensions, LikeIsCaseBlindBeyondAsciiWithTheServersWildcards) {
    Ejecutar(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, ORDEN) VALUES ('Ñandú', 'CAJA CHICA', 1), "
        "('b_1', 'Caja grande', 2), ('c3', 'Banco', 3)");
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE 'ñ%'"), QStringList({"1"}));
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE DESCRIPCION like '%caja%chica%'"),
              QStringList({"1"}));
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE '_3'"), QStringList({"3"}));
    // Bracket classes follow the server's LIKE. [a-c] matches the first characters 'b' and 'c',
    // but not 'Ñ'.
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE '[a-c]%' ORDER BY ORDEN"),
              QStringList({"2", "3"}));
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE '[^b]%' ORDER BY ORDEN"),
              QStringList({"1", "3"}));
    // With ESCAPE, '!_' is a literal underscore, so only 'b_1' matches.
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE 'b!_%' ESCAPE '!'"), QStringList({"2"}));
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE 'b[_]1'"), QStringList({"2"}));
    // Trailing blanks of the value do not stop a match. Without a wildcard, 'ab' must match the
    // whole text, and a NULL operand gives NULL.
    EXPECT_EQ(Valor("SELECT 'abc  ' LIKE 'ABC', 'abc' LIKE 'ab', NULL LIKE 'a'"), "1|0|NULL");
}

TEST_F(EngineExtensions, ALikeWithAFixedBeginningFindsThroughTheIndexWhatAFullReadFinds) {
    Ejecutar("CREATE INDEX IX_CODIGO ON MA_CUENTAS (CODIGO)");
    Ejecutar(
        "INSERT INTO MA_CUENTAS (CODIGO, ORDEN) VALUES ('1101', 1), ('11010', 2), ('110', 3), ('1102', 4), "
        "('1101  ', 5), ('abc', 6), ('ABCD', 7), ('abd', 8), ('Ñandú', 9), ('ñu', 10), ('nu', 11), "
        "('a_b', 12), ('a%c', 13), ('áb', 14), (NULL, 15), ('2', 16), ('x' + CHAR(0) + 'y', 17)");
    // The same condition where the column is inside an expression reads every row.
    for (const QString& patron :
         QStringList{"1101%", "1101", "ABC%", "ab_", "ñ%", "N%", "a[_]%", "a!%%", "11[0-1]%", "1101 %", "á%",
                     "z%", QString("x") + QChar(0) + "%"}) {
        // Only patterns with '!' get an ESCAPE clause. For example, "a!%%" means a literal '%'
        // followed by anything, which is meant for the 'a%c' row.
        const QString escape = patron.contains('!') ? " ESCAPE '!'" : "";
        const QString condicion = "LIKE '" + patron + "'" + escape;
        EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO " + condicion + " ORDER BY ORDEN"),
                  Filas("SELECT ORDEN FROM MA_CUENTAS WHERE '' + CODIGO " + condicion + " ORDER BY ORDEN"))
            << patron.toStdString();
        // Negation is compared too, since any narrowing of the search must keep NOT exact. The
        // NULL code gives NULL both ways and drops out of both results.
        EXPECT_EQ(
            Filas("SELECT ORDEN FROM MA_CUENTAS WHERE NOT CODIGO " + condicion + " ORDER BY ORDEN"),
            Filas("SELECT ORDEN FROM MA_CUENTAS WHERE NOT '' + CODIGO " + condicion + " ORDER BY ORDEN"))
            << patron.toStdString();
    }
    // A number column compares a beginning that reads as a number as that number.
    Ejecutar("INSERT INTO MA_CUENTAS (ORDEN) VALUES (-15), (-1), (0.000015), (125)");
    for (const QString& patron : QStringList{"-1%", "1%", "1.%", "12%", "0%"})
        EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE ORDEN LIKE '" + patron + "' ORDER BY ORDEN"),
                  Filas("SELECT ORDEN FROM MA_CUENTAS WHERE '' + ORDEN LIKE '" + patron + "' ORDER BY ORDEN"))
            << patron.toStdString();
    // 'abc%' matches 'abc' and 'ABCD' regardless of case, and not 'abd'.
    EXPECT_EQ(Filas("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE 'abc%' ORDER BY ORDEN"),
              QStringList({"6", "7"}));
    // The plan must be a single SEARCH row, meaning the fixed beginning '1101' is looked up
    // through IX_CODIGO rather than by a full SCAN.
    const QStringList plan = Filas(
        "EXPLAIN QUERY PLAN " + TraducirSentencia("SELECT ORDEN FROM MA_CUENTAS WHERE CODIGO LIKE '1101%'"));
    ASSERT_EQ(plan.size(), 1);
    EXPECT_TRUE(plan[0].contains("SEARCH")) << plan[0].toStdString();
}

TEST_F(EngineExtensions, TopWithOrderByAndInsideASubquery) {
    Ejecutar("INSERT INTO MA_CUENTAS (CODIGO, ORDEN) VALUES ('a', 3), ('b', 1), ('c', 2), ('d', 4)");
    // TOP 2 with ORDER BY ORDEN takes ORDEN 1 and 2, that is 'b' and 'c'. The table hint and the
    // dbo. prefix are accepted.
    EXPECT_EQ(Filas("SELECT TOP 2 CODIGO FROM MA_CUENTAS with(nolock) ORDER BY ORDEN"),
              QStringList({"b", "c"}));
    // TOP inside the subquery picks the highest ORDEN, 4, so only 'd' is returned.
    EXPECT_EQ(Filas("SELECT CODIGO FROM MA_CUENTAS WHERE ORDEN IN (SELECT TOP 1 ORDEN FROM dbo.MA_CUENTAS "
                    "ORDER BY ORDEN DESC)"),
              QStringList({"d"}));
    // TOP 100 PERCENT returns all four rows.
    EXPECT_EQ(Filas("SELECT TOP 100 PERCENT CODIGO FROM MA_CUENTAS ORDER BY CODIGO").size(), 4);
}

TEST_F(EngineExtensions, DayFirstDatesCompareAsDates) {
    Ejecutar(
        "INSERT INTO MV_EJERCICIOS VALUES (2023, '2023-07-01', '2024-06-30'), (2024, '2024-07-01', "
        "'2025-06-30')");
    // '01/07/2023' reads day-first as 1 July 2023, the first day of the 2023 period, so the
    // inclusive bounds match only that row.
    EXPECT_EQ(
        Filas("select PERIODO from mv_ejercicios where  [fecha desde] <= '01/07/2023' and [fecha hasta] >= "
              "'01/07/2023' "),
        QStringList({"2023"}));
    // 15 March 2024 falls between 2023-07-01 and 2024-06-30, the 2023 period.
    EXPECT_EQ(
        Filas("select PERIODO from mv_ejercicios where  [fecha desde] <= '15/03/2024' and [fecha hasta] >= "
              "'15/03/2024' "),
        QStringList({"2023"}));
    // Text order of day-first dates would put 30/06/2025 before 01/07/2024.
    EXPECT_EQ(Filas("select PERIODO from mv_ejercicios where [Fecha Hasta] >= '30/06/2025'"),
              QStringList({"2024"}));
    EXPECT_EQ(Filas("select PERIODO from mv_ejercicios where month([Fecha Desde]) = 7 and year([Fecha "
                    "hasta]) = 2025"),
              QStringList({"2024"}));
    // Style 103 writes dd/mm/yyyy, and DAY of 2024-06-30 is 30.
    EXPECT_EQ(Valor("SELECT day([Fecha Hasta]), CONVERT(NVARCHAR, [Fecha Desde], 103) FROM MV_EJERCICIOS "
                    "WHERE PERIODO = 2023"),
              "30|01/07/2023");
}

TEST_F(EngineExtensions, NumbersComparedWithTextsCompareAsNumbers) {
    Ejecutar("INSERT INTO MA_CUENTAS (CODIGO, PERIODO, ORDEN) VALUES ('a', '2024 ', 1), ('b', '02023', 2)");
    // '2024 ' trimmed and compared with the number 2024 matches as a number.
    EXPECT_EQ(Filas("SELECT CODIGO FROM MA_CUENTAS WHERE RTRIM(LTRIM(PERIODO)) = 2024"), QStringList({"a"}));
    // '02023' equals 2023 only when compared as a number. Its leading zero would fail a text
    // comparison.
    EXPECT_EQ(Filas("SELECT CODIGO FROM MA_CUENTAS WHERE PERIODO = 2023"), QStringList({"b"}));
    EXPECT_EQ(Filas("SELECT CODIGO FROM MA_CUENTAS WHERE CONVERT(INT, PERIODO) < 2024"), QStringList({"b"}));
}

TEST_F(EngineExtensions, FunctionsBehaveAsOnTheServer) {
    // LEN drops trailing blanks and counts characters rather than UTF-8 bytes, so 'ñandú' gives 5.
    // NULL stays NULL.
    EXPECT_EQ(Valor("SELECT LEN('abc  '), LEN(''), LEN(NULL), LEN('ñandú')"), "3|0|NULL|5");
    // Positions count from 1. The third argument starts the search at position 3, where 'B' finds
    // the 'b' at 4 regardless of case. A missing text gives 0, and 'Ú' finds 'ú' at 5.
    EXPECT_EQ(Valor("SELECT CHARINDEX('b', 'abcb'), CHARINDEX('B', 'abcb', 3), CHARINDEX('z', 'abc'), "
                    "CHARINDEX('Ú', 'ñandú')"),
              "2|4|0|5");
    EXPECT_EQ(
        Valor("SELECT ISNULL(NULL, 'x'), UPPER('ñandú'), LOWER('ÑANDÚ'), LEFT('abc', 2), RIGHT('abc', 2)"),
        "x|ÑANDÚ|ñandú|ab|bc");
    // CONVERT(varchar(3), 12345) cuts to "123". '+' between texts concatenates, and any NULL
    // operand makes the result NULL.
    EXPECT_EQ(
        Valor(
            "SELECT 'a' + 'b' + CONVERT(varchar(3), 12345), 'x' + NULL, SPACE(2) + '|', REPLICATE('ab', 2)"),
        "ab123|NULL|  ||abab");
    // '9/7/2023' reads day-first as 9 July. A datetime at midnight prints without a time, and
    // style 112 writes yyyymmdd.
    EXPECT_EQ(Valor("SELECT CONVERT(datetime, '01/07/2023', 103), CONVERT(datetime, '2023-07-01 10:30:00'), "
                    "CAST('9/7/2023' AS datetime), CONVERT(varchar(10), '2023-07-01 10:30:00', 112)"),
              "2023-07-01|2023-07-01 10:30:00|2023-07-09|20230701");
    // The call is bracketed by two clock readings. Because the result has whole seconds, the lower
    // bound drops the milliseconds: 10:00:00.750 becomes 10:00:00.
    const QDateTime antes = QDateTime::currentDateTime();
    const QString ahora = Valor("select getDate() as fecha");
    const QDateTime despues = QDateTime::currentDateTime();
    const QDateTime leida = QDateTime::fromString(ahora, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(leida.isValid()) << ahora.toStdString();
    EXPECT_GE(leida, antes.addMSecs(-antes.time().msec()));
    EXPECT_LE(leida, despues);
    // The OR 1 makes the value 1 whatever GETDATE returns, so this only checks that GETDATE can be
    // compared with SQLite's own datetime in one expression.
    EXPECT_EQ(Valor("SELECT GETDATE() = datetime('now','localtime') OR 1"), "1");
}

// Positions count from 1; before the text counts too; the ends hold, whatever the numbers.
TEST_F(EngineExtensions, TextFunctionsAtTheirEdges) {
    // SUBSTRING covers positions start to start+length-1 and keeps those inside 1..len. (0,2)
    // covers 0..1, giving "a". (-1,2) covers -1..0, giving "". For the 'abcdef' case, start+length
    // is 10, which takes the whole text. For the last, start+length is 0, giving "". The near-2^63
    // numbers check that this sum does not overflow.
    const QList<QPair<const char*, const char*>> casos{
        {"SUBSTRING('abc', 1, 1)", "a"},
        {"SUBSTRING('abc', 3, 1)", "c"},
        {"SUBSTRING('abc', 3, 5)", "c"},
        {"SUBSTRING('abc', 4, 1)", ""},
        {"SUBSTRING('abc', 2, 0)", ""},
        {"SUBSTRING('abc', 0, 2)", "a"},
        {"SUBSTRING('abc', -1, 3)", "a"},
        {"SUBSTRING('abc', -1, 2)", ""},
        {"SUBSTRING('abc', 9223372036854775807, 5)", ""},
        {"SUBSTRING('abc', 2, 9223372036854775807)", "bc"},
        {"SUBSTRING('abcdef', -4611686018427387914, 4611686018427387924)", "abcdef"},
        {"SUBSTRING('abc', -9223372036854775807, 9223372036854775807)", ""},
        {"CHARINDEX('a', 'abc')", "1"},
        {"CHARINDEX('c', 'abc')", "3"},
        {"CHARINDEX('bc', 'abc')", "2"},
        {"CHARINDEX('cd', 'abc')", "0"},
        {"CHARINDEX('a', 'abca', 1)", "1"},
        {"CHARINDEX('a', 'abca', 2)", "4"},
        {"CHARINDEX('a', 'abc', 0)", "1"},
        {"CHARINDEX('a', 'abc', -5)", "1"},
        {"CHARINDEX('c', 'abc', 3)", "3"},
        {"CHARINDEX('c', 'abc', 4)", "0"},
        {"CHARINDEX('c', 'abc', 9223372036854775807)", "0"},
        {"CHARINDEX('', 'abc')", "0"},
        {"LEFT('abc', 0) + '|' + LEFT('abc', 3) + '|' + LEFT('abc', 9)", "|abc|abc"},
        {"RIGHT('abc', 0) + '|' + RIGHT('abc', 1) + '|' + RIGHT('abc', 9)", "|c|abc"},
        {"LEN(' a ') + LEN(' ')", "2"},
        {"UPPER('µñÿšœž')", "µÑŸŠŒŽ"},
        {"UPPER('𐐨x') + LOWER('𐐀X')", "𐐀X𐐨x"},
        {"LEN(LTRIM(CHAR(9) + ' a')) + LEN(RTRIM('a ' + CHAR(160) + ' '))", "6"},
        {"LOWER('ÑŸŠŒŽµ')", "ñÿšœžµ"},
        {"'|' + SPACE(0) + REPLICATE('ab', 0) + '|' + REPLICATE('', 3) + '|'", "|||"},
        {"LEN(REPLICATE('abc', 8000)) + LEN(REPLICATE(REPLICATE('x', 8000), 8000))", "16000"},
        {"RIGHT(REPLICATE('abc', 2667), 2) + '|' + RIGHT(REPLICATE('abc', 2666), 2)", "ab|bc"},
        {"LEN(REPLACE(REPLICATE('a', 8000), 'A', 'bc')) + LEN(REPLACE('aXa', 'x', ''))", "8002"},
        {"RIGHT(REPLACE(REPLICATE('a', 5000), 'a', 'bc'), 3) + '|' + REPLACE('ab', 'zz', 'y')", "cbc|ab"},
    };
    // fromUtf8 is needed because the expected texts hold non-ASCII characters.
    for (const auto& [expresion, esperado] : casos)
        EXPECT_EQ(Valor(QString("SELECT ") + expresion), QString::fromUtf8(esperado)) << expresion;
}

// A two-digit year is read as the server reads it: 00 to 49 in this century, 50 to 99 in the last.
TEST_F(EngineExtensions, TwoDigitYearsAsTheServerReadsThem) {
    const QList<QPair<const char*, const char*>> casos{
        {"YEAR('01/01/49')", "2049"},
        {"YEAR('31/12/30')", "2030"},
        {"YEAR('1/1/00')", "2000"},
        {"YEAR('1/1/50')", "1950"},
        {"YEAR('1/1/99')", "1999"},
        {"YEAR('15-03-35') + YEAR('15.03.45')", "4080"},
        {"CONVERT(datetime, '03/15/49', 101)", "2049-03-15"},
        {"CONVERT(datetime, '15/03/31 10:20', 103)", "2031-03-15 10:20:00"},
    };
    for (const auto& [expresion, esperado] : casos)
        EXPECT_EQ(Valor(QString("SELECT ") + expresion), esperado) << expresion;
}

// Dates from numbers (days from 1 January 1900) and from texts, at the ends of what the server
// reads: a fraction of a day is its hours, milliseconds keep their place, and anything after the
// time is no date.
TEST_F(EngineExtensions, DatesAtTheEndsOfWhatTheServerReads) {
    const QList<QPair<const char*, const char*>> casos{
        {"CONVERT(datetime, 1.5)", "1900-01-02 12:00:00"},
        {"CONVERT(datetime, -53690)", "1753-01-01"},
        {"CONVERT(varchar(10), CONVERT(datetime, 2958463.5), 103)", "31/12/9999"},
        {"CONVERT(varchar(23), '2024-01-31 10:20:30.5', 121)", "2024-01-31 10:20:30.500"},
        {"CONVERT(varchar(23), '31/01/2024 10:20:30.25', 121)", "2024-01-31 10:20:30.250"},
        {"CONVERT(varchar(8), '31/01/2024 10:20:30', 108)", "10:20:30"},
        {"CONVERT(varchar(8), '2024-01-31T10:20:30', 108) + '|' + CONVERT(varchar(10), "
         "DAY('2024-01-31T10:20'))",
         "10:20:30|31"},
    };
    for (const auto& [expresion, esperado] : casos)
        EXPECT_EQ(Valor(QString("SELECT ") + expresion), esperado) << expresion;
    // Each of these must raise an error rather than give NULL: day numbers just past the bounds,
    // text after the time, a three-digit year, and floats beyond double range.
    for (const char* fuera : {"CONVERT(datetime, -53691)", "CONVERT(datetime, 2958464)",
                              "CONVERT(datetime, '31/01/2024 10:20:30x', 103)", "YEAR('2024-01-31 10:20 h')",
                              "YEAR('31/01/202')", "CONVERT(FLOAT, 1e400)", "CONVERT(DECIMAL(10,2), -1e400)"})
        EXPECT_TRUE(Falla(QString("SELECT ") + fuera)) << fuera;
}

// Every date style of CONVERT the program may write, on one date and time.
TEST_F(EngineExtensions, EveryDateStyleOfConvert) {
    // Styles below 100 write a two-digit year and their 100-plus forms write four digits. 8 and
    // 108 give only the time.
    const QList<QPair<int, const char*>> estilos{
        {1, "01/31/24"},
        {101, "01/31/2024"},
        {2, "24.01.31"},
        {102, "2024.01.31"},
        {3, "31/01/24"},
        {103, "31/01/2024"},
        {4, "31.01.24"},
        {104, "31.01.2024"},
        {5, "31-01-24"},
        {105, "31-01-2024"},
        {8, "10:20:30"},
        {108, "10:20:30"},
        {111, "2024/01/31"},
        {112, "20240131"},
        {23, "2024-01-31"},
        {21, "2024-01-31 10:20:30.000"},
        {121, "2024-01-31 10:20:30.000"},
        {120, "2024-01-31 10:20:30"},
    };
    for (const auto& [estilo, esperado] : estilos)
        EXPECT_EQ(Valor(QString("SELECT CONVERT(varchar(30), '2024-01-31 10:20:30', %1)").arg(estilo)),
                  esperado)
            << estilo;
}

// CONVERT and CAST to the server's number and text types, at the ends of each type.
TEST_F(EngineExtensions, ConversionsAtTheEndsOfEachType) {
    const QList<QPair<const char*, const char*>> casos{
        {"CONVERT(TINYINT, 255)", "255"},
        {"CONVERT(SMALLINT, 32767) + CONVERT(SMALLINT, -32768)", "-1"},
        {"CONVERT(INT, 2147483647.9)", "2147483647"},
        {"CONVERT(INT, -2147483648)", "-2147483648"},
        {"CONVERT(DECIMAL, 100000000000000000)", "100000000000000000"},
        {"CONVERT(NUMERIC(18,0), 12345678901234.4)", "12345678901234"},
        {"CONVERT(DECIMAL(4,2), 99.994)", "99.99"},
        {"CONVERT(MONEY, 1.23456)", "1.2346"},
        {"LEN(CONVERT(varchar, REPLICATE('a', 40)))", "30"},
        {"LEN(CONVERT(varchar(MAX), REPLICATE('a', 40)))", "40"},
        {"LEN(SPACE(9000) + '|')", "8001"},
        {"CONVERT(BIT, -5) + CONVERT(BIT, 0)", "1"},
        {"CONVERT(varchar(10), CONVERT(FLOAT, 100)) + '|' + CONVERT(varchar(10), CONVERT(FLOAT, 2.5))",
         "100|2.5"},
        {"VAL('1e20') + 0 > 9.2e18", "1"},
        {"VAL(' 12 34 ') + VAL('-3.5x')", "1230.5"},
    };
    for (const auto& [expresion, esperado] : casos)
        EXPECT_EQ(Valor(QString("SELECT ") + expresion), esperado) << expresion;
    for (const char* fuera : {"CONVERT(TINYINT, 256)", "CONVERT(TINYINT, -1)", "CONVERT(SMALLINT, 32768)",
                              "CONVERT(SMALLINT, -32769)", "CONVERT(INT, 2147483648)",
                              "CONVERT(INT, -2147483649)", "CONVERT(DECIMAL, 1000000000000000000)",
                              "CONVERT(DECIMAL(4,2), 100)", "LEFT('abc', -1)", "RIGHT('abc', -1)"})
        EXPECT_TRUE(Falla(QString("SELECT ") + fuera)) << fuera;
}

TEST_F(EngineExtensions, PlusOfTwoColumnsFollowsTheValues) {
    Ejecutar("CREATE TABLE N (A varchar(5), B varchar(5), X int, Y real)");
    Ejecutar("INSERT INTO N VALUES ('ab', 'cd', 2, 0.5)");
    // Two text columns concatenate, while int plus real adds: 2 + 0.5 = 2.5.
    EXPECT_EQ(Valor("SELECT A + B, X + Y, B + NULL FROM N"), "abcd|2.5|NULL");
    // A text that is no number added to a number fails, as on the server.
    EXPECT_TRUE(Falla("SELECT X + A FROM N"));
    // This row has an empty A and the largest 64-bit integer in X, for the sums checked below.
    Ejecutar("INSERT INTO N VALUES ('', '12 ', 9223372036854775807, NULL)");
    // An empty text added to X keeps the integer unchanged. Sums beyond 64 bits come out as
    // floating values: 9.22e18 + 12 and 2 × 9.22e18.
    EXPECT_EQ(Filas("SELECT X + A, B + X, X + X FROM N WHERE A = ''"),
              QStringList({"9223372036854775807|9.22337203685478e+18|1.84467440737096e+19"}));
}

TEST_F(EngineExtensions, AddedColumnsAndBracketedNames) {
    Ejecutar("CREATE TABLE TA_X (CODIGO varchar(4) COLLATE SERVIDOR)");
    Ejecutar("INSERT INTO TA_X VALUES ('A')");
    // The two ALTER statements are separated by '\r', and their DEFAULT values fill the row
    // already in TA_X.
    EXPECT_EQ(EjecutarLote(
                  "ALTER TABLE dbo.TA_X ADD ACTIVO bit Not Null  CONSTRAINT DF_TA_X_ACTIVO DEFAULT (0)\r"
                  "ALTER TABLE dbo.TA_X ADD [NOTA LARGA] varchar(30) Null  CONSTRAINT DF_TA_X_NOTA DEFAULT "
                  "('-')"),
              0);
    // The stored '-' is found with '-  ', so trailing blanks are ignored in this comparison.
    EXPECT_EQ(Valor("SELECT ACTIVO, [NOTA LARGA] FROM TA_X WHERE [NOTA LARGA] = '-  '"), "0|-");
}

TEST_F(EngineExtensions, ABatchGoesOnAfterAFailingStatement) {
    Ejecutar("CREATE TABLE T (A varchar(5) PRIMARY KEY, B int)");
    Ejecutar("INSERT INTO T VALUES ('x', 1)");
    const QString lote =
        "BEGIN TRANSACTION \r\rINSERT INTO T (A,B) VALUES ('x', 2)\rUPDATE T SET B = 5 WHERE A = 'X'"
        "\rINSERT INTO T (A,B) VALUES ('y', 3)\r";
    // The empty line between '\r\r' yields no statement, leaving four.
    ASSERT_EQ(TraducirLote(lote).size(), 4);
    // Only the duplicate key 'x' fails. The UPDATE with 'X' and the insert of 'y' still run inside
    // the open transaction.
    EXPECT_EQ(EjecutarLote(lote), 1);
    // COMMIT comes as a separate batch and keeps every change that succeeded.
    EXPECT_EQ(EjecutarLote("COMMIT TRANSACTION"), 0);
    EXPECT_EQ(Filas("SELECT A, B FROM T ORDER BY A"), QStringList({"x|5", "y|3"}));
}

TEST_F(EngineExtensions, ConversionsToTextsAndDates) {
    // char(5) pads 'ab' with blanks to five, and varchar(2) cuts 123 to "12".
    EXPECT_EQ(Valor("SELECT CONVERT(char(5), 'ab') + '|', CONVERT(varchar, 'x'), CONVERT(varchar(2), 123), "
                    "CONVERT(varchar(10), 2.5)"),
              "ab   ||x|12|2.5");
    // Style 101 reads month-first. The number 2 is two days after 1900-01-01, and date drops the
    // time.
    EXPECT_EQ(Valor("SELECT CONVERT(datetime, '07/01/2023', 101), CONVERT(datetime, '20230701'), "
                    "CONVERT(datetime, 2), CONVERT(date, '2023-07-01 10:00:00')"),
              "2023-07-01|2023-07-01|1900-01-03|2023-07-01");
    // A text that is no date converts as a plain text with the style ignored and is cut to five
    // characters.
    EXPECT_EQ(Valor("SELECT CONVERT(varchar(10), NULL, 103), CONVERT(varchar(5), 'no es fecha', 103)"),
              "NULL|no es");
    // 31 February does not exist, so the conversion fails rather than rolling over.
    EXPECT_TRUE(Falla("SELECT CONVERT(datetime, '31/02/2023', 103)"));
    EXPECT_TRUE(Falla("SELECT month('mañana')"));
    // '1/7/2023' reads day-first, so DAY gives 1.
    EXPECT_EQ(Valor("SELECT year('2024-02-29'), month('2024-02-29 23:00:00'), day('1/7/2023')"), "2024|2|1");
}

TEST_F(EngineExtensions, CollationOrdersAsItCompares) {
    Ejecutar("CREATE TABLE C (X varchar(10) COLLATE SERVIDOR PRIMARY KEY)");
    Ejecutar("INSERT INTO C VALUES ('b'), ('Á'), ('a'), ('_z'), ('ñ'), ('N')");
    // '_' sorts before letters, 'a' before 'Á', and 'N' before 'ñ', so the order distinguishes
    // accents and breaks ties by them.
    EXPECT_EQ(Filas("SELECT X FROM C ORDER BY X"), QStringList({"_z", "a", "Á", "b", "N", "ñ"}));
    // The key takes the collation too: 'A ' and 'B' clash with what is stored.
    EXPECT_TRUE(Falla("INSERT INTO C VALUES ('B ')"));
    // 'á' finds 'Á' but not 'a', so equality ignores case but not accents.
    EXPECT_EQ(Filas("SELECT X FROM C WHERE X = 'á'"), QStringList({"Á"}));
    // 'b' equals 'B' and is excluded by the strict '>', while 'N' and 'ñ' lie between 'B' and 'O'.
    EXPECT_EQ(Filas("SELECT X FROM C WHERE X > 'B' AND X < 'O' ORDER BY X"), QStringList({"N", "ñ"}));
}

// The collations are each one total order on any texts: case variants, trailing blanks, accents,
// texts that look like dates or numbers. Two texts are equal in "SERVIDOR" exactly when they are
// the same text but for case and trailing blanks; the engine's sort, DISTINCT and UNION agree.
TEST_F(EngineExtensions, EachCollationIsOneTotalOrderOnAnyTexts) {
    const QStringList piezas{"a",
                             "A",
                             "á",
                             "Á",
                             "b",
                             "n",
                             "N",
                             "ñ",
                             "Ñ",
                             "_",
                             "-",
                             "/",
                             " x",
                             "2024-02-29",
                             "29/02/2024",
                             "20240229",
                             "2024-02-29 18:00:00",
                             "29/02/24",
                             "10",
                             "9",
                             "010",
                             "1e1",
                             "1.0",
                             ""};
    // A fixed seed gives the same 160 texts on every run, so a failure reproduces. std::mt19937's
    // sequence is fixed by the standard.
    std::mt19937 azar(53);
    QStringList textos;
    for (int i = 0; i < 160; ++i) {
        QString t;
        // k starts at 0, 1 or 2, so each text joins one to three pieces.
        for (int k = int(azar() % 3); k >= 0; --k) t += piezas[azar() % piezas.size()];
        // About half the texts are forced to all upper or all lower case, producing case variants
        // of the same pieces.
        if (azar() % 2) t = azar() % 2 ? t.toUpper() : t.toLower();
        // Zero to two trailing blanks are appended.
        textos << t + QString(int(azar() % 3), u' ');
    }
    const auto signo = [](int r) { return (r > 0) - (r < 0); };
    // The model of equality under SERVIDOR: drop trailing blanks, then compare case-folded texts.
    const auto mismoTexto = [](QString a, QString b) {
        while (a.endsWith(u' ')) a.chop(1);
        while (b.endsWith(u' ')) b.chop(1);
        return a.toCaseFolded() == b.toCaseFolded();
    };
    for (const QString& a : textos)
        for (const QString& b : textos) {
            const int r = ado::sqlite::CompararTextos(a, b);
            // Antisymmetry, checked on all 160 × 160 ordered pairs. ASSERT stops at the first bad
            // pair instead of flooding the output.
            ASSERT_EQ(signo(r), -signo(ado::sqlite::CompararTextos(b, a)))
                << a.toStdString() << " / " << b.toStdString();
            ASSERT_EQ(r == 0, mismoTexto(a, b)) << a.toStdString() << " / " << b.toStdString();
        }
    QStringList orden = textos;
    // std::sort assumes a strict weak order. Checking every later element against every earlier
    // one catches a comparator that breaks transitivity, which the sort alone would not reveal.
    std::sort(orden.begin(), orden.end(),
              [](const QString& a, const QString& b) { return ado::sqlite::CompararTextos(a, b) < 0; });
    for (qsizetype i = 0; i < orden.size(); ++i)
        for (qsizetype j = i + 1; j < orden.size(); ++j)
            ASSERT_LE(ado::sqlite::CompararTextos(orden[i], orden[j]), 0)
                << orden[i].toStdString() << " / " << orden[j].toStdString();

    // Through the engine, for the text and the date collation alike.
    Ejecutar("CREATE TABLE G (I int, T varchar(40) COLLATE SERVIDOR, F varchar(40) COLLATE SERVIDOR_FECHA)");
    for (qsizetype i = 0; i < textos.size(); ++i)
        Ejecutar(QString("INSERT INTO G VALUES (%1, '%2', '%2')").arg(i).arg(textos[i]));
    for (const char* c : {"T", "F"}) {
        SCOPED_TRACE(c);
        // Transitivity over the first 60 rows only, which keeps the triple cross join to 216000
        // combinations.
        const QString x = QString(
                              "SELECT COUNT(*) FROM G A, G B, G C WHERE A.%1 <= B.%1 AND B.%1 <= C.%1 AND "
                              "NOT A.%1 <= C.%1 AND A.I < 60 AND B.I < 60 AND C.I < 60")
                              .arg(c);
        EXPECT_EQ(Valor(x), "0");  // transitive
        EXPECT_EQ(
            Valor(QString("SELECT COUNT(*) FROM G A, G B WHERE A.%1 < B.%1 AND NOT B.%1 > A.%1").arg(c)),
            "0");
        // Each comparison yields 0 or 1, so a total order needs exactly one of them true for every
        // pair.
        EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM G A, G B WHERE (A.%1 = B.%1) + (A.%1 < B.%1) + "
                                "(A.%1 > B.%1) <> 1")
                            .arg(c)),
                  "0");  // total: exactly one of =, <, >
        // DISTINCT, UNION and GROUP BY all group by collation equality, so their counts must
        // agree.
        const QString distintos = Valor(QString("SELECT COUNT(DISTINCT %1) FROM G").arg(c));
        EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM (SELECT %1 FROM G UNION SELECT %1 FROM G) U").arg(c)),
                  distintos);
        EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM (SELECT DISTINCT %1 FROM G) U").arg(c)), distintos);
        EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM (SELECT %1 FROM G GROUP BY %1) U").arg(c)), distintos);
    }
    // In the sorted list, equal texts are adjacent, so each position that differs from its
    // predecessor starts a new class.
    int clases = 0;
    for (qsizetype i = 0; i < orden.size(); ++i)
        clases += i == 0 || ado::sqlite::CompararTextos(orden[i - 1], orden[i]) != 0;
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT T) FROM G"), QString::number(clases));
    // The engine's ORDER BY on T must also be non-decreasing under CompararTextos.
    QStringList ordenMotor = Filas("SELECT T FROM G ORDER BY T");
    for (qsizetype i = 0; i + 1 < ordenMotor.size(); ++i)
        EXPECT_LE(ado::sqlite::CompararTextos(ordenMotor[i], ordenMotor[i + 1]), 0);
}
