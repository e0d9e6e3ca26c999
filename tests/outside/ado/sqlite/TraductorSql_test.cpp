/*
 * Checks the translator that rewrites server-dialect SQL into the engine's dialect.
 * `TraducirSentencia` turns one statement into a string. `TraducirLote` splits a batch into
 * entries, each with its translated `sql` and its trimmed `original` text. Every expectation
 * compares exact strings, so spacing, letter case and added `COLLATE` or alias text all count. The
 * cache test calls the same input twice, directly and through a batch, and expects identical
 * results.
 */
#include "outside/ado/sqlite/TraductorSql.h"

#include <gtest/gtest.h>

#include "support/ImprimeQt.h"

using ado::sqlite::TraducirLote;
using ado::sqlite::TraducirSentencia;

namespace {

// Keeps only each entry's translated `sql`, in batch order, so a whole batch can be compared with
// one list; the entry's `original` text is dropped.
QStringList Sql(const QString& lote) {
    QStringList r;
    for (const auto& s : TraducirLote(lote)) r << s.sql;
    return r;
}

}  // namespace

// TOP n is removed from where it stands and reappears as LIMIT n after everything else at the same
// level: after ORDER BY, and inside the closing parenthesis of a subquery. Parentheses around the
// count are dropped, and a DISTINCT before TOP is kept.
TEST(TraductorSql, TopBecomesLimitAtTheEndOfItsOwnLevel) {
    EXPECT_EQ(
        TraducirSentencia("SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='1'"),
        "SELECT  * FROM MA_CUENTAS  WHERE LTRIM(RTRIM(CODIGO)) COLLATE SERVIDOR ='1' COLLATE SERVIDOR LIMIT "
        "1");
    EXPECT_EQ(TraducirSentencia("select  top 1 * from AUX_ERR"), "select * from AUX_ERR LIMIT 1");
    EXPECT_EQ(TraducirSentencia("SELECT TOP (5) A FROM T ORDER BY A DESC"),
              "SELECT A FROM T ORDER BY A DESC LIMIT 5");
    EXPECT_EQ(TraducirSentencia("SELECT DISTINCT TOP 3 A FROM T"), "SELECT DISTINCT A FROM T LIMIT 3");
    // An IN subquery is also wrapped as SELECT DISTINCT * FROM (...). The inner LIMIT 1 stays
    // inside the wrapper, after the subquery's own ORDER BY.
    EXPECT_EQ(
        TraducirSentencia("SELECT * FROM T WHERE X IN (SELECT TOP 1 Y FROM U ORDER BY Y DESC) ORDER BY X"),
        "SELECT * FROM T WHERE X IN (SELECT DISTINCT * FROM (SELECT Y FROM U ORDER BY Y DESC LIMIT 1)) ORDER "
        "BY "
        "X");
    // The families tree: 100 PERCENT means every row, the inner TOP 1 stays inside its parentheses.
    EXPECT_EQ(TraducirSentencia("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "
                                "(SELECT     TOP 1 idfamilia FROM v_ta_familias a  "
                                " Where a.IdFamilia < b.IdFamilia ORDER BY idfamilia DESC) AS [relative] "
                                "FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia"),
              "SELECT IdFamilia, Descripcion, (SELECT idfamilia FROM v_ta_familias a   Where a.IdFamilia < "
              "b.IdFamilia ORDER BY idfamilia DESC LIMIT 1) COLLATE SERVIDOR AS [relative] FROM "
              "V_TA_FAMILIAS b Where "
              "IdFamilia<>'' COLLATE SERVIDOR ORDER BY IdFamilia");
    // TOP in a UNION's branch, the first or the last: the union's ORDER BY stays outside every branch.
    EXPECT_EQ(TraducirSentencia("SELECT A FROM T UNION ALL SELECT TOP 1 A FROM U ORDER BY A"),
              "SELECT A FROM T UNION ALL SELECT * FROM (SELECT A FROM U LIMIT 1) ORDER BY A");
    // A TOP in the first branch is wrapped the same way as in the last one. No ORDER BY 1 is added
    // to this UNION because the statement already ends in its own ORDER BY.
    EXPECT_EQ(TraducirSentencia("SELECT TOP 2 A FROM T UNION SELECT A FROM U ORDER BY A DESC"),
              "SELECT * FROM (SELECT A FROM T LIMIT 2) UNION SELECT A FROM U ORDER BY A DESC");
}

// Lock hints go in every spelling: with(nolock), WITH (NOLOCK), a bare (nolock) glued to the next
// word, and a hint list. The dbo owner prefix goes with or without brackets, and a
// database-qualified name keeps only the table. Bare numbers in a comparison, even 1=1, become
// CAST(n AS NUMERIC) on both sides.
TEST(TraductorSql, HintsAndOwnerPrefixGoInEverySpelling) {
    EXPECT_EQ(TraducirSentencia("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0"),
              "SELECT * FROM V_TA_TPV  WHERE INTERNET = CAST(0 AS NUMERIC)");
    EXPECT_EQ(TraducirSentencia("SELECT * FROM MV_ASIENTOS  WITH (NOLOCK) WHERE A=B"),
              "SELECT * FROM MV_ASIENTOS WHERE A=B");
    EXPECT_EQ(TraducirSentencia("SELECT * FROM T (nolock)WHERE A=B"), "SELECT * FROM T WHERE A=B");
    EXPECT_EQ(TraducirSentencia("SELECT * FROM T a WITH(NOLOCK, READPAST)"), "SELECT * FROM T a");
    EXPECT_EQ(TraducirSentencia("SELECT * FROM [dbo].[MA_CUENTAS] JOIN dbo.T ON 1=1"),
              "SELECT * FROM [MA_CUENTAS] JOIN T ON CAST(1 AS NUMERIC)=CAST(1 AS NUMERIC)");
    EXPECT_EQ(TraducirSentencia("SELECT A FROM [EMPRESA].DBO.MA_CUENTAS"), "SELECT A FROM MA_CUENTAS");
}

// DELETE without FROM gains it. Transaction verbs shrink to bare BEGIN, COMMIT and ROLLBACK. SET
// options translate to an empty string. ALTER TABLE ADD gains COLUMN and loses the named
// CONSTRAINT. Not Null is kept, Null is dropped, a text column gains COLLATE SERVIDOR, and (max)
// disappears.
TEST(TraductorSql, StatementFormsOfTheServer) {
    EXPECT_EQ(TraducirSentencia("DELETE MA_INDAJUSTE WHERE Anio = 2024"),
              "DELETE FROM MA_INDAJUSTE WHERE Anio = CAST(2024 AS NUMERIC)");
    EXPECT_EQ(TraducirSentencia("DELETE AUX_SUBDIARIOS"), "DELETE FROM AUX_SUBDIARIOS");
    EXPECT_EQ(TraducirSentencia("DELETE FROM T WHERE A = 'x'"),
              "DELETE FROM T WHERE A = 'x' COLLATE SERVIDOR");
    EXPECT_EQ(TraducirSentencia("BEGIN TRANSACTION "), "BEGIN");
    EXPECT_EQ(TraducirSentencia("begin tran"), "BEGIN");
    EXPECT_EQ(TraducirSentencia("COMMIT TRANSACTION"), "COMMIT");
    EXPECT_EQ(TraducirSentencia("ROLLBACK TRAN"), "ROLLBACK");
    EXPECT_EQ(TraducirSentencia("SET NOCOUNT ON"), "");
    EXPECT_EQ(TraducirSentencia("SET DATEFORMAT dmy"), "");
    EXPECT_EQ(TraducirSentencia(
                  "ALTER TABLE dbo.TA_X ADD ACTIVO bit Not Null  CONSTRAINT DF_TA_X_ACTIVO DEFAULT (0)"),
              "ALTER TABLE TA_X ADD COLUMN ACTIVO bit Not Null DEFAULT (0)");
    EXPECT_EQ(TraducirSentencia(
                  "ALTER TABLE dbo.TA_X ADD NOTA varchar(30) Null  CONSTRAINT DF_TA_X_NOTA DEFAULT ('-')"),
              "ALTER TABLE TA_X ADD COLUMN NOTA varchar(30) COLLATE SERVIDOR DEFAULT ('-')");
    EXPECT_EQ(TraducirSentencia("ALTER TABLE dbo.TA_X ADD MEMO nvarchar(max) Null "),
              "ALTER TABLE TA_X ADD COLUMN MEMO nvarchar COLLATE SERVIDOR");
}

// A select-list item whose text was rewritten to text-returning SQL gains COLLATE SERVIDOR plus an
// alias spelled as the rewritten text, not the original. Len and CHARINDEX pass through unchanged.
TEST(TraductorSql, FunctionsOfTheServer) {
    EXPECT_EQ(TraducirSentencia("select getDate() as fecha"), "select datetime('now','localtime') as fecha");
    EXPECT_EQ(
        TraducirSentencia("SELECT ISNULL(A, 0), Len(B), CHARINDEX('-', C, 2) FROM T"),
        "SELECT IFNULL(A, 0) COLLATE SERVIDOR AS \"IFNULL(A, 0)\", Len(B), CHARINDEX('-', C, 2) FROM T");
    // CONVERT to a numeric type becomes SV_NUMERO(expr, 'TYPE') with the type uppercased. It
    // carries no collation or alias even in a select list, and the original spacing, such as " X",
    // is kept.
    EXPECT_EQ(TraducirSentencia("SELECT * FROM MV_ASIENTOS WHERE CONVERT(INT,PERIODO) = 2024"),
              "SELECT * FROM MV_ASIENTOS WHERE SV_NUMERO(PERIODO, 'INT') = CAST(2024 AS NUMERIC)");
    EXPECT_EQ(TraducirSentencia("SELECT CONVERT(NVARCHAR, FECHA, 103), CONVERT(decimal(18,2), X) FROM T"),
              "SELECT SV_CONVERT('NVARCHAR', FECHA, 103) COLLATE SERVIDOR AS \"SV_CONVERT('NVARCHAR', FECHA, "
              "103)\", "
              "SV_NUMERO( X, 'DECIMAL(18,2)') FROM T");
    // CAST to datetime becomes SV_CONVERT with the SERVIDOR_FECHA collation, while CAST to int
    // becomes SV_NUMERO. LEFT and RIGHT become SV_LEFT and SV_RIGHT with their arguments
    // untouched.
    EXPECT_EQ(
        TraducirSentencia("SELECT CAST(F AS datetime), CAST(N AS int), LEFT(A, 2), RIGHT(A,1) FROM T"),
        "SELECT SV_CONVERT('DATETIME',F) COLLATE SERVIDOR_FECHA AS \"SV_CONVERT('DATETIME',F)\", SV_NUMERO(N "
        ", 'INT'), "
        "SV_LEFT(A, 2) COLLATE SERVIDOR AS \"SV_LEFT(A, 2)\", SV_RIGHT(A,1) COLLATE SERVIDOR AS "
        "\"SV_RIGHT(A,1)\" "
        "FROM T");
    // month() and year() are left as written; only the numbers they are compared with gain CAST.
    EXPECT_EQ(
        TraducirSentencia(
            "select * from mv_ejercicios where month([Fecha Desde]) = 7 and year([Fecha hasta]) = 2024"),
        "select * from mv_ejercicios where month([Fecha Desde]) = CAST(7 AS NUMERIC) and year([Fecha hasta]) "
        "= CAST(2024 AS NUMERIC)");
}

// When one operand of a + chain is text, every + in the chain becomes ||. A quoted text, LTRIM, a
// parenthesised text, a CONVERT to varchar and a CASE yielding texts all count as text.
TEST(TraductorSql, PlusJoinsTextsAndAddsNumbers) {
    EXPECT_EQ(TraducirSentencia("SELECT 'a' + CAMPO + 'b' FROM T"),
              "SELECT 'a' || CAMPO || 'b' COLLATE SERVIDOR AS \"'a' || CAMPO || 'b'\" FROM T");
    // The trailing X is a user alias, so only COLLATE is added and no AS alias.
    EXPECT_EQ(TraducirSentencia("SELECT 'a' + X + Y + Z X FROM T"),
              "SELECT 'a' || X || Y || Z COLLATE SERVIDOR X FROM T");
    EXPECT_EQ(
        TraducirSentencia("SELECT LTRIM(A) + B, ('(' + A) + B FROM T"),
        "SELECT LTRIM(A) || B COLLATE SERVIDOR AS \"LTRIM(A) || B\", ('(' || A) || B COLLATE SERVIDOR AS "
        "\"('(' || A) || B\" FROM T");
    EXPECT_EQ(TraducirSentencia("SELECT 'N' + CONVERT(varchar(10), N) AS X FROM T"),
              "SELECT 'N' || SV_CONVERT('VARCHAR(10)', N) COLLATE SERVIDOR AS X FROM T");
    // In UPDATE SET assignments, + and - stay arithmetic, untouched.
    EXPECT_EQ(TraducirSentencia("UPDATE T SET N = N + 1, S = S - 2 * X"),
              "UPDATE T SET N = N + 1, S = S - 2 * X");
    // A + chain of plain columns becomes nested SV_SUMA calls, left to right; a - stays as written
    // inside the left argument. For example, -A + B - C + D gives SV_SUMA(SV_SUMA(-A , B) - C ,
    // D).
    EXPECT_EQ(
        TraducirSentencia("SELECT A + B TOTAL, -A + B - C + D FROM T"),
        "SELECT SV_SUMA(A , B) COLLATE SERVIDOR TOTAL, SV_SUMA(SV_SUMA(-A , B) - C , D) COLLATE SERVIDOR "
        "AS \"SV_SUMA(SV_SUMA(-A , B) - C , D)\" FROM T");
    // When an operand is an aggregate or LEN, the result is known numeric and + is left alone.
    EXPECT_EQ(TraducirSentencia("SELECT SUM(A) + SUM(B), LEN(A) + X FROM T"),
              "SELECT SUM(A) + SUM(B), LEN(A) + X FROM T");
    EXPECT_EQ(
        TraducirSentencia("SELECT CASE WHEN A = 'x' THEN 'si' ELSE 'no' END + '!' FROM T"),
        "SELECT CASE WHEN A = 'x' COLLATE SERVIDOR THEN 'si' ELSE 'no' END || '!' COLLATE SERVIDOR AS \"CASE "
        "WHEN A = 'x' "
        "THEN 'si' ELSE 'no' END || '!'\" FROM T");
}

TEST(TraductorSql, LiteralsAndComparisons) {
    // Quoted dates in a comparison keep their text, and trailing spaces after the statement are
    // trimmed.
    EXPECT_EQ(
        TraducirSentencia(
            "select * from mv_ejercicios where  [fecha desde] <= '01/07/2023' and [fecha hasta] "
            ">= '1/7/2023' "),
        "select * from mv_ejercicios where  [fecha desde] <= '01/07/2023' and [fecha hasta] >= '1/7/2023'");
    // A dotted code is a text wherever it is compared.
    EXPECT_EQ(TraducirSentencia("SELECT * FROM T WHERE CODIGO = '1.1.10'"),
              "SELECT * FROM T WHERE CODIGO = '1.1.10' COLLATE SERVIDOR");
    // No comparison takes place here, so the dates get no collation.
    EXPECT_EQ(
        TraducirSentencia(
            "INSERT INTO L (F, G, H) VALUES ('09/12/2026 10:05:07', '9/12/2026 8:05', '01/07/2023 00:00')"),
        "INSERT INTO L (F, G, H) VALUES ('09/12/2026 10:05:07', '9/12/2026 8:05', '01/07/2023 00:00')");
    // Nothing inside quotes changes: a date column or a date comparison reads the date there.
    EXPECT_EQ(
        TraducirSentencia("INSERT INTO L VALUES ('TOP 5 with(nolock) 01/07/2023', '31/02/2023', 'a + b', "
                          "'dbo.X', 'It''s', '1/7/23')"),
        "INSERT INTO L VALUES ('TOP 5 with(nolock) 01/07/2023', '31/02/2023', 'a + b', 'dbo.X', 'It''s', "
        "'1/7/23')");
    // The collation goes on a text-function side such as RTRIM(LTRIM(...)). A number on either
    // side of <, >, = gets CAST, including a negative decimal like -1.5 and a literal on the left.
    EXPECT_EQ(TraducirSentencia(
                  "SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(PERIODO)) = 2024 AND X > -1.5 AND 0 < Y"),
              "SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(PERIODO)) COLLATE SERVIDOR = CAST(2024 AS "
              "NUMERIC) AND X > "
              "CAST(-1.5 AS "
              "NUMERIC) AND CAST(0 AS NUMERIC) < Y");
    // Numbers inside arithmetic and the values an UPDATE assigns are left alone.
    EXPECT_EQ(
        TraducirSentencia(
            "UPDATE T SET A = 5, B = 'x' WHERE C = 5 * D AND E = (SELECT 1 FROM U WHERE F = 2)"),
        "UPDATE T SET A = 5, B = 'x' WHERE C = 5 * D AND E = (SELECT 1 FROM U WHERE F = CAST(2 AS NUMERIC)) "
        "COLLATE SERVIDOR");
    // A bracketed name holding a hyphen is one name, not a subtraction, so no SV_SUMA or CAST
    // appears.
    EXPECT_EQ(
        TraducirSentencia("SELECT [NUMERO ASIENTO], [DEBE-HABER] FROM MV_ASIENTOS WHERE [DEBE-HABER] = 'D'"),
        "SELECT [NUMERO ASIENTO], [DEBE-HABER] FROM MV_ASIENTOS WHERE [DEBE-HABER] = 'D' COLLATE SERVIDOR");
}

// Batches mix bare \r breaks and blank lines. A break splits only where the next line starts a new
// statement; WHERE continues the UPDATE.
TEST(TraductorSql, BatchesSplitAtLineBreaksWhereAStatementStarts) {
    const QString lote =
        "BEGIN TRANSACTION \r\r\rINSERT INTO T (A) VALUES ('x')\rUPDATE T SET A = 'y'\r"
        "WHERE A = 'x'\rDELETE T WHERE A = 'z'\r";
    const auto r = TraducirLote(lote);
    // ASSERT stops the test before indexing past a short result.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].sql, "BEGIN");
    // `original` is trimmed: the trailing space of "BEGIN TRANSACTION " is gone.
    EXPECT_EQ(r[0].original, "BEGIN TRANSACTION");
    EXPECT_EQ(r[1].original, "INSERT INTO T (A) VALUES ('x')");
    EXPECT_EQ(r[2].original, "UPDATE T SET A = 'y'\rWHERE A = 'x'");
    EXPECT_EQ(r[3].sql, "DELETE FROM T WHERE A = 'z' COLLATE SERVIDOR");

    // \n and \r\n breaks, a GO line, semicolons and empty ";;" also separate statements. SET
    // NOCOUNT ON is absent from the list because its translation is empty.
    EXPECT_EQ(Sql("SET NOCOUNT ON\nSELECT 1\nGO\nSELECT 2; SELECT 3;;\r\n"),
              QStringList({"SELECT 1", "SELECT 2", "SELECT 3"}));
    // A keyword that continues the statement under way does not split it.
    EXPECT_EQ(Sql("INSERT INTO T (A)\rSELECT A FROM U\rUNION\rSELECT A FROM V\rUPDATE T\rSET A = 1"),
              QStringList({"INSERT INTO T (A)\rSELECT A FROM U\rUNION\rSELECT A FROM V ORDER BY 1",
                           "UPDATE T\rSET A = 1"}));
    // A subquery opening on its own line continues the IN of the line before it.
    EXPECT_EQ(
        Sql("SELECT A FROM T WHERE B IN\r(SELECT B FROM U)\rSELECT 2"),
        QStringList({"SELECT A FROM T WHERE B IN\r(SELECT DISTINCT * FROM (SELECT B FROM U))", "SELECT 2"}));
    // A common table expression goes on to the statement it leads to, on lines of their own.
    EXPECT_EQ(Sql("WITH C AS (SELECT 1 AS X)\r\nSELECT X FROM C\r\nSELECT 2"),
              QStringList({"WITH C AS (SELECT 1 AS X)\r\nSELECT X FROM C", "SELECT 2"}));
    // Several comma-joined CTEs spread over lines stay with the SELECT that uses them; the
    // following UPDATE is separate.
    EXPECT_EQ(
        Sql("WITH C (X) AS (SELECT 1),\rD AS (SELECT 2 AS Y)\rSELECT X, Y FROM C, D\rUPDATE T SET A = 1"),
        QStringList({"WITH C (X) AS (SELECT 1),\rD AS (SELECT 2 AS Y)\rSELECT X, Y FROM C, D",
                     "UPDATE T SET A = 1"}));
    // A SET line after an UPDATE that has its own SET starts a statement of its own.
    EXPECT_EQ(Sql("UPDATE T SET A = 1\rSET NOCOUNT ON\rUPDATE T\rSET A = 2\rSET DATEFORMAT dmy\rSELECT 3"),
              QStringList({"UPDATE T SET A = 1", "UPDATE T\rSET A = 2", "SELECT 3"}));
    // A line break inside a quoted text is no separator.
    EXPECT_EQ(Sql("INSERT INTO T VALUES ('a\rSELECT b')\rSELECT 1"),
              QStringList({"INSERT INTO T VALUES ('a\rSELECT b')", "SELECT 1"}));
    // Input holding only whitespace and semicolons yields no entries at all.
    EXPECT_TRUE(TraducirLote(" \r\r ; ").isEmpty());
}

// Each pair gives the server text and the exact text expected for the engine.
TEST(TraductorSql, RowWindowsAndSetsInTheEnginesWords) {
    const struct {
        const char* servidor;
        const char* motor;
    } casos[] = {
        // OFFSET ... FETCH is LIMIT ... OFFSET, at its own level.
        {"SELECT ID FROM T ORDER BY ID OFFSET 0 ROWS FETCH NEXT 1 ROWS ONLY",
         "SELECT ID FROM T ORDER BY ID LIMIT 1 OFFSET 0"},
        {"SELECT ID FROM T ORDER BY ID OFFSET 5 ROW", "SELECT ID FROM T ORDER BY ID LIMIT -1 OFFSET 5"},
        {"SELECT ID FROM T ORDER BY ID OFFSET (2) ROWS FETCH FIRST @n ROW ONLY",
         "SELECT ID FROM T ORDER BY ID LIMIT @n OFFSET (2)"},
        {"SELECT * FROM (SELECT ID FROM T ORDER BY ID OFFSET 1 ROWS) X",
         "SELECT * FROM (SELECT ID FROM T ORDER BY ID LIMIT -1 OFFSET 1) X"},
        // Without ROWS it is no server clause: left for the engine to refuse.
        {"SELECT ID FROM T ORDER BY ID OFFSET 1", "SELECT ID FROM T ORDER BY ID OFFSET 1"},
        // A compound that removes equal rows sorts and merges them; UNION ALL keeps its rows as they come.
        {"SELECT A FROM T UNION SELECT B FROM U", "SELECT A FROM T UNION SELECT B FROM U ORDER BY 1"},
        {"SELECT A FROM T EXCEPT SELECT B FROM U", "SELECT A FROM T EXCEPT SELECT B FROM U ORDER BY 1"},
        {"SELECT A FROM T INTERSECT SELECT B FROM U ORDER BY A DESC",
         "SELECT A FROM T INTERSECT SELECT B FROM U ORDER BY A DESC"},
        {"SELECT A FROM T UNION ALL SELECT B FROM U", "SELECT A FROM T UNION ALL SELECT B FROM U"},
        {"SELECT * FROM (SELECT A FROM T UNION SELECT B FROM U) X",
         "SELECT * FROM (SELECT A FROM T UNION SELECT B FROM U ORDER BY 1) X"},
        // IN looks in the distinct values of its subquery, and a list of texts holds each value once.
        {"SELECT 1 FROM T WHERE N NOT IN (SELECT N FROM U UNION ALL SELECT 2)",
         "SELECT 1 FROM T WHERE N NOT IN (SELECT DISTINCT * FROM (SELECT N FROM U UNION ALL SELECT 2))"},
        {"SELECT 1 FROM T WHERE 1 = 0 AND N IN (1, 1)",
         "SELECT 1 FROM T WHERE CAST(1 AS NUMERIC) = "
         "CAST(0 AS NUMERIC) AND N IN (1, 1)"},
        {"SELECT 1 FROM T WHERE A IN (' ', '', 'b', 'B  ')",
         "SELECT 1 FROM T WHERE A COLLATE SERVIDOR IN (' ', 'b')"},
    };
    // Streaming the input text into the failure message names the case that failed.
    for (const auto& c : casos) EXPECT_EQ(TraducirSentencia(c.servidor), c.motor) << c.servidor;
}

// Translation results are reused. A repeat call, and the same statement reached through two
// identical batches, must each give exactly the first result.
TEST(TraductorSql, TranslationsComeFromTheCacheUnchanged) {
    const QString s = "SELECT TOP 2 * FROM T WHERE A = 1";
    const QString primera = TraducirSentencia(s);
    EXPECT_EQ(TraducirSentencia(s), primera);
    const auto a = TraducirLote(s + "\rSELECT 1");
    const auto b = TraducirLote(s + "\rSELECT 1");
    ASSERT_EQ(a.size(), 2);
    ASSERT_EQ(b.size(), 2);
    // The batch entry must match the single-statement translation of the same text.
    EXPECT_EQ(a[0].sql, primera);
    EXPECT_EQ(b[0].sql, primera);
    EXPECT_EQ(b[1].sql, "SELECT 1");
}

TEST(TraductorSql, CommentsAndUnbalancedTextsAreNeverRewrittenInside) {
    EXPECT_EQ(Sql("SELECT 1 -- TOP 5 with(nolock)\rSELECT 2 /* GO\rDELETE T */ FROM T"),
              QStringList({"SELECT 1", "SELECT 2 \n FROM T"}));
    // Parentheses that do not pair up: no level can be told, so TOP stays and the engine refuses it.
    EXPECT_EQ(TraducirSentencia("SELECT TOP 1 * FROM T WHERE (A = 1"),
              "SELECT TOP 1 * FROM T WHERE (A = CAST(1 AS NUMERIC)");
    // An unclosed text is the server's error 105, and nothing of it reaches the engine.
    EXPECT_TRUE(TraducirSentencia("SELECT 'sin cerrar FROM T").startsWith("SELECT SV_ERROR('105|"));
}

// Each expected item is the literal, then COLLATE SERVIDOR, then an alias spelled as the literal
// in double quotes, joined by ", ". In this select list, both valid and invalid day-first texts
// come out unchanged as texts.
TEST(TraductorSql, OnlyValidDayFirstDatesBecomeIso) {
    // Day-first texts stay texts in the statement; the engine reads them as dates where they meet one.
    // Each keeps the company's collation and its name as written.
    const auto comoTextos = [](const QStringList& textos) {
        QStringList r;
        for (const QString& t : textos) r << t + " COLLATE SERVIDOR AS \"" + t + '"';
        return "SELECT " + r.join(", ");
    };
    EXPECT_EQ(
        TraducirSentencia(
            "SELECT '29/02/2024', '29/02/2023', '31/04/2024', '1/1/2024 7:05', '1/1/2024 24:00'"),
        comoTextos({"'29/02/2024'", "'29/02/2023'", "'31/04/2024'", "'1/1/2024 7:05'", "'1/1/2024 24:00'"}));
    // Padding, extra digits, a three-digit day and dashes all leave the text as written.
    EXPECT_EQ(
        TraducirSentencia("SELECT '01/07/2023 ', ' 01/07/2023', '01/07/20234', '001/07/2023', '01-07-2023'"),
        comoTextos({"'01/07/2023 '", "' 01/07/2023'", "'01/07/20234'", "'001/07/2023'", "'01-07-2023'"}));
    // The N prefix of a Unicode literal is dropped; the text itself is kept.
    EXPECT_EQ(TraducirSentencia("SELECT N'31/12/1999 23:59:59'"), comoTextos({"'31/12/1999 23:59:59'"}));
}

// A line that would start a statement stays attached when it belongs to the statement before it.
TEST(TraductorSql, StatementsThatOnlyLookLikeTwoStayOne) {
    // A conditional DROP must never run on its own.
    EXPECT_EQ(Sql("IF EXISTS (SELECT 1 FROM T)\rDROP TABLE T\rSELECT 1"),
              QStringList({"IF EXISTS (SELECT 1 FROM T)\rDROP TABLE T", "SELECT 1"}));
    // ON\rDELETE CASCADE inside the table's parentheses is a foreign-key action, not a DELETE, so
    // the batch has two entries.
    EXPECT_EQ(Sql("CREATE TABLE H (P int REFERENCES T (ID) ON\rDELETE CASCADE)\rSELECT 1").size(), 2);
    // The table's checks follow its creation in the same step.
    EXPECT_TRUE(Sql("CREATE TABLE A (X int REFERENCES B ON\rDELETE CASCADE, Y int)\rSELECT 1")
                    .first()
                    .startsWith("CREATE TABLE A (X int REFERENCES B ON\rDELETE CASCADE, Y int);\n"));
    // Semicolons inside a trigger's BEGIN ... END do not split it, so there are two entries.
    EXPECT_EQ(
        Sql("CREATE TRIGGER TR AFTER INSERT ON T BEGIN UPDATE U SET N = N + 1; DELETE FROM V; END;\rSELECT 1")
            .size(),
        2);
    // A SET option sharing its line with a SELECT is neither dropped nor split; the whole line
    // passes through unchanged.
    EXPECT_EQ(Sql("SET NOCOUNT ON SELECT 1"), QStringList({"SET NOCOUNT ON SELECT 1"}));
}
