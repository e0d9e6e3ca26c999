/*
 * Tests the routines that build SQL statements from field/value pairs and run them as one batch.
 * AgregaCampoValor gathers pairs in the shared gCamposValores list. ArmaSentenciaSQL and
 * ArmaListaValores turn those pairs into statement text. EjecutaTransaccion sends a statement list
 * to the server and commits it, or rolls it back, shows the error and records it in AUX_ERR. The
 * fixture logs in as ADMIN with a fixed clock and a private temporary folder, and clears
 * gCamposValores on both sides of each test. The tests then check the tables, the AUX_ERR rows,
 * the dialogs captured and the error log.
 */
#include "services/CNStuffContable.h"

#include "data/EntornoDB_Dll.h"
#include "outside/ado/Connection.h"
#include "outside/ado/sqlite/ProveedorSqlite.h"
#include "outside/maker/SistemaPC.h"
#include "outside/runtime/Archivos.h"
#include "support/DialogosGuionados.h"

#include <gtest/gtest.h>

using namespace CNStuffContable;

namespace {

// Carriage return that follows each piece of the batch text recorded in AUX_ERR's Sql column.
const QString kCR = QString(QChar(13));

// A table with the column kinds a save types its values by.
QStringList tablaDePrueba() {
    // Column kinds used by the typing test: char(4) pads, varchar trims, datetime and bit check
    // their value, smallint and money are pasted unquoted.
    return {
        "CREATE TABLE T_PRUEBA (C4 char(4) COLLATE SERVIDOR NULL, LARGO varchar(40) COLLATE SERVIDOR NULL, "
        "F datetime NULL, B bit NULL, N smallint NULL, M money NULL)"};
}

// Fixture whose database holds the usual tables plus T_PRUEBA; the tests expect it to start with
// three accounts, codes 1, 2 and 9, where code 2 reads BANCO.
class Statements : public EntornoDB_Dll {
  protected:
    Statements() : EntornoDB_Dll(tablaDePrueba()) {}

    void SetUp() override {
        EntornoDB_Dll::SetUp();
        // A fatal failure in the base setup leaves no database, so the rest of the setup is
        // skipped.
        if (HasFatalFailure()) return;
        qputenv("TEMP", "x");
        // TMP points at temporal_, the folder where RutaLogErrores is read in the error-record
        // test; TearDown unsets both variables.
        qputenv("TMP", temporal_.path().toUtf8());
        // A fixed clock makes every date the code under test writes the same on each run.
        vb::setReloj([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
        // Scripted dialogs are in place only while logging in, so any dialog the login raises
        // needs no operator.
        DialogosGuionados sinPreguntas;
        ASSERT_TRUE(abrirComo("ADMIN"));
        // Pairs left over from the login would otherwise be pasted into the first statement of a
        // test.
        gCamposValores.clear();
    }

    void TearDown() override {
        qunsetenv("TEMP");
        qunsetenv("TMP");
        // Clearing here too keeps a test that stopped midway from leaving pairs for the next one.
        gCamposValores.clear();
        EntornoDB_Dll::TearDown();
    }

    // The folder of the program's own error log, apart from the database object's log.
    QTemporaryDir temporal_;

    // The tests also pass a table followed by a WHERE clause, such as "MA_CUENTAS WHERE CODIGO =
    // '5'", to count only some rows.
    int cuenta(const QString& tabla) const { return base_.escalar("SELECT COUNT(*) FROM " + tabla).toInt(); }

    // The statement list of a save that inserts one account per code.
    static QStringList altas(const QStringList& codigos) {
        // The list starts with one empty element: each ArmaSentenciaSQL call fills the last
        // element and appends a new empty one, so altas({"5","6"}) returns two INSERTs and a
        // trailing "".
        QStringList lista{QString()};
        for (const QString& c : codigos) {
            // True starts the pair list afresh for a new statement; false adds to it.
            AgregaCampoValor("CODIGO", c, "'", true);
            AgregaCampoValor("DESCRIPCION", "CUENTA " + c, "'", false);
            ArmaSentenciaSQL(gCamposValores, lista, "@Admin_MA_Cuentas", false);
        }
        return lista;
    }
};

}  // namespace

// A "'" kind quotes the value and doubles its quotes; an "@" kind pastes the value bare, and
// "null" in any case becomes Null.
TEST_F(Statements, InsertAndUpdateTextsFromThePairs) {
    QStringList lista{QString()};
    AgregaCampoValor("CODIGO", "1.1", "'", true);
    AgregaCampoValor("DESCRIPCION", "D'Amico", "'", false);
    AgregaCampoValor("INDICE", "3", "@", false);
    AgregaCampoValor("Moneda", "null", "@", false);
    ArmaSentenciaSQL(gCamposValores, lista, "@Admin_MA_Cuentas", false);
    ASSERT_EQ(lista.size(), 2);
    // The value is doubled once, when it becomes a literal, and pasted as it stands.
    EXPECT_EQ(lista[0],
              "INSERT INTO @Admin_MA_Cuentas (CODIGO,DESCRIPCION,INDICE,Moneda) VALUES "
              "('1.1','D''Amico',3,Null)");
    EXPECT_EQ(lista[1], "");
    ASSERT_EQ(gCamposValores.size(), 1);
    // After a build the list holds one blank pair rather than being empty.
    EXPECT_TRUE(gCamposValores[0].Campo.isEmpty() && gCamposValores[0].Valor.isEmpty());

    // A condition without WHERE gets it, also in the caller's text.
    AgregaCampoValor("DESCRIPCION", "CAJA", "'", true);
    AgregaCampoValor("INDICE", "NULL", "@", false);
    QString condicion = " CODIGO = '1'";
    // The condition lacks WHERE, so " WHERE " is put in front of it: "Null" + " " + " WHERE " + "
    // CODIGO = '1'" gives the two double spaces expected.
    ArmaSentenciaSQL(gCamposValores, lista, "@Admin_MA_Cuentas", true, condicion);
    EXPECT_EQ(lista[1],
              "UPDATE @Admin_MA_Cuentas SET DESCRIPCION = 'CAJA',INDICE = Null  WHERE  CODIGO = '1'");
    EXPECT_EQ(condicion, " WHERE  CODIGO = '1'");
    ASSERT_EQ(lista.size(), 3);

    // One that holds the word in any case is used as it is.
    AgregaCampoValor("DESCRIPCION", "BANCO", "'", true);
    condicion = "where CODIGO = '2'";
    // "where" in lower case counts as the word, so the text is used unchanged and follows a single
    // space.
    ArmaSentenciaSQL(gCamposValores, lista, "MA_CUENTAS", true, condicion);
    EXPECT_EQ(lista[2], "UPDATE MA_CUENTAS SET DESCRIPCION = 'BANCO' where CODIGO = '2'");
    EXPECT_EQ(condicion, "where CODIGO = '2'");
    // The word inside a value is no WHERE of the condition.
    AgregaCampoValor("DESCRIPCION", "BANCO", "'", true);
    condicion = " CODIGO = 'where'";
    // The only "where" lies inside quotes, so the WHERE is still added.
    ArmaSentenciaSQL(gCamposValores, lista, "MA_CUENTAS", true, condicion);
    EXPECT_EQ(condicion, " WHERE  CODIGO = 'where'");

    // The value list of an audit row, and a list that was cleared cannot be added to.
    AgregaCampoValor("A", "x", "'", true);
    AgregaCampoValor("B", "2", "@", false);
    QString texto = "INSERT INTO T ";
    // The column and value lists are appended to the caller's text, and the pair list is emptied
    // completely, not left with a blank pair.
    ArmaListaValores(texto, gCamposValores, true);
    EXPECT_EQ(texto, "INSERT INTO T (A,B) VALUES ('x',2)");
    EXPECT_TRUE(gCamposValores.isEmpty());
    try {
        AgregaCampoValor("A", "x", "'", false);
        ADD_FAILURE() << "no error";
    } catch (const vb::ErrorVB& e) {
        // With the list empty, adding with false fails with error 9, and so does building a
        // statement from it.
        EXPECT_EQ(e.Number, 9);
    }
    EXPECT_THROW(ArmaSentenciaSQL(gCamposValores, lista, "T", false), vb::ErrorVB);
}

TEST_F(Statements, ValuesTypedByTheRecordsetColumn) {
    QString consulta = "SELECT * FROM T_PRUEBA";
    ado::RecordsetPtr rs;
    // A dynamic, optimistic recordset on T_PRUEBA gives ValorCampoSQL each column's type and size.
    db().AbrirRecordset(consulta, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_TRUE(rs && rs->State() == ado::adStateOpen);

    QString campo = "[C4]";
    ValorCampoSQL(rs, campo, "1", true);
    // The brackets are stripped from the caller's field name; the char(4) value is padded on the
    // left to the width, "1" becoming "'   1'".
    EXPECT_EQ(campo, "C4");
    campo = "LARGO";
    ValorCampoSQL(rs, campo, "  texto  ", false);
    // A varchar value is trimmed, and one that is only blanks becomes Null.
    ValorCampoSQL(rs, campo, "   ", false);
    campo = "F";
    ValorCampoSQL(rs, campo, "05/03/2026", false);
    // A date is kept as typed; text that is no date becomes Null.
    ValorCampoSQL(rs, campo, "no es fecha", false);
    campo = "B";
    ValorCampoSQL(rs, campo, "falso", false);
    // A bit goes through ValorLogico: "falso" gives '0' and an empty value gives '1'.
    ValorCampoSQL(rs, campo, "", false);
    campo = "N";
    ValorCampoSQL(rs, campo, "7", false);
    campo = "M";
    ValorCampoSQL(rs, campo, "2", false);

    QStringList valores;
    for (const CampoValor& c : gCamposValores) valores << c.Valor;
    EXPECT_EQ(valores,
              QStringList({"'   1'", "'texto'", "Null", "'05/03/2026'", "Null", "'0'", "'1'", "7", "2"}));
    campo = "NO_EXISTE";
    // A field absent from the recordset raises an error.
    EXPECT_THROW(ValorCampoSQL(rs, campo, "1", false), vb::ErrorVB);

    EXPECT_TRUE(ValorLogico(""));
    // Only the words and the exact "0" read as false; " 0", with its space, reads as true.
    EXPECT_TRUE(ValorLogico(" 0"));
    EXPECT_TRUE(ValorLogico("si"));
    EXPECT_FALSE(ValorLogico("falso"));
    EXPECT_FALSE(ValorLogico("False"));
    EXPECT_FALSE(ValorLogico("0"));
}

TEST_F(Statements, ABatchWithoutErrorsCommits) {
    DialogosGuionados guion;
    QStringList lista = altas({"5", "6"});
    // An element of blanks inside the batch is skipped.
    lista.insert(1, "   ");
    AgregaCampoValor("DESCRIPCION", "CAJA CHICA", "'", true);
    ArmaSentenciaSQL(gCamposValores, lista, "@Admin_MA_Cuentas", true, " CODIGO = '1'");
    bool fallo = true;
    int32_t numero = -1;
    EjecutaTransaccion(lista, fallo, numero, false, "", "", true);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(numero, 0);
    // Three accounts at the start plus the two inserted.
    EXPECT_EQ(cuenta("MA_CUENTAS"), 5);
    EXPECT_EQ(base_.escalar("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '6'").toString(), "CUENTA 6");
    EXPECT_EQ(base_.escalar("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '1'").toString(),
              "CAJA CHICA");
    EXPECT_EQ(cuenta("AUX_ERR"), 0);
    EXPECT_TRUE(guion.preguntas().isEmpty());

    // Nothing is left open: a later batch commits on its own.
    QStringList otra = altas({"7"});
    // The same run with the trailing arguments left at their defaults.
    EjecutaTransaccion(otra, fallo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(cuenta("MA_CUENTAS"), 6);
}

TEST_F(Statements, AFailingStatementRollsEveryStatementBackAndIsRecorded) {
    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbOK);
    // The update and the new account go with the duplicate; a second error is not shown.
    QStringList lista = altas({"5", "1"});
    AgregaCampoValor("DESCRIPCION", "CAMBIADA", "'", true);
    ArmaSentenciaSQL(gCamposValores, lista, "@Admin_MA_Cuentas", true, " CODIGO = '2'");
    // The last element, left empty by the builder, is replaced with an INSERT that would fail a
    // second time; an empty element is appended again after it.
    lista.last() = "INSERT INTO @Admin_MA_Cuentas (CODIGO) VALUES (Null)";
    lista.append(QString());
    bool fallo = false;
    int32_t numero = 0;
    EjecutaTransaccion(lista, fallo, numero);
    EXPECT_TRUE(fallo);
    // SQLite's UNIQUE failure reaches the caller as 2627, and only one message is shown.
    EXPECT_EQ(numero, 2627);
    // Still three accounts: the rollback also undid account 5 and the update of code 2.
    EXPECT_EQ(cuenta("MA_CUENTAS"), 3);
    EXPECT_EQ(cuenta("MA_CUENTAS WHERE CODIGO = '5'"), 0);
    EXPECT_EQ(base_.escalar("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '2'").toString(), "BANCO");

    // The message is the number, " : ", a Spanish description and the server's own text, followed
    // by CR LF.
    const QString mensaje =
        "2627 : Infracción de la restricción de clave: no se puede insertar una clave duplicada: UNIQUE "
        "constraint failed: MA_CUENTAS.CODIGO\r\n";
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0],
              (Pregunta{mensaje, "Aviso al Operador!", vb::vbOKOnly + vb::vbCritical, Pregunta::Mensaje}));

    const auto filas =
        base_.filas("SELECT Proceso, Error, Descripcion, Sql, PC, Usuario, fecha FROM AUX_ERR");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0][0], "indajuste");
    EXPECT_EQ(filas[0][1], "2627");
    EXPECT_EQ(filas[0][2], mensaje);
    // The marker is gone from the recorded batch: it is the text that reached the server.
    EXPECT_EQ(filas[0][3], "BEGIN TRANSACTION " + kCR + kCR + kCR +
                               "INSERT INTO MA_Cuentas (CODIGO,DESCRIPCION) VALUES ('5','CUENTA 5')" + kCR +
                               "INSERT INTO MA_Cuentas (CODIGO,DESCRIPCION) VALUES ('1','CUENTA 1')" + kCR +
                               "UPDATE MA_Cuentas SET DESCRIPCION = 'CAMBIADA'  WHERE  CODIGO = '2'" + kCR +
                               "INSERT INTO MA_Cuentas (CODIGO) VALUES (Null)" + kCR);
    EXPECT_EQ(filas[0][4], maker::gSistemaPC().NombreEquipo());
    EXPECT_EQ(filas[0][5], base_.nombre());
    EXPECT_FALSE(filas[0][6].isEmpty());
    // The connection's error collection is left empty after the failure has been handled.
    EXPECT_EQ(db().gCnn->errores().Count(), 0);

    // The rollback closed the transaction: the next batch opens its own and commits.
    QStringList otra = altas({"7"});
    EjecutaTransaccion(otra, fallo, numero);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(base_.filas("SELECT CODIGO FROM MA_CUENTAS ORDER BY CODIGO"),
              QList<QStringList>({{"1"}, {"2"}, {"7"}, {"9"}}));
}

TEST_F(Statements, AQuietDuplicateShowsNothingButIsStillRolledBackAndRecordedWithTheServersText) {
    DialogosGuionados guion;
    QStringList lista = altas({"5", "2"});
    bool fallo = false;
    int32_t numero = 0;
    // The fourth argument hides the duplicate-key message, but the batch is still rolled back and
    // recorded.
    EjecutaTransaccion(lista, fallo, numero, true);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(numero, 2627);
    EXPECT_EQ(cuenta("MA_CUENTAS WHERE CODIGO = '5'"), 0);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    const auto filas = base_.filas("SELECT Error, Descripcion FROM AUX_ERR");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0][0], "2627");
    // The record keeps the server's text, as the log file does.
    EXPECT_TRUE(filas[0][1].startsWith("2627 : ")) << filas[0][1].toStdString();

    // Another server error is shown even with the flag.
    guion.esperarMsgBox(vb::vbOK);
    lista = {"INSERT INTO @Admin_MA_Cuentas (CODIGO) VALUES (Null)", ""};
    EjecutaTransaccion(lista, fallo, numero, true);
    // A NOT NULL failure maps to 515 and is shown even with that flag set.
    EXPECT_EQ(numero, 515);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].texto,
              "515 : No se admite un valor nulo en la columna: NOT NULL constraint failed: "
              "MA_CUENTAS.CODIGO\r\n");
}

TEST_F(Statements, TheBatchTextLeavesBlankElementsOut) {
    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbOK);
    // The injected fault fires on any statement containing BEGIN TRANSACTION; its NativeError,
    // 1205, is the number the message shows.
    ado::FallaInyectada f;
    f.contiene = "BEGIN TRANSACTION";
    f.error.Number = ado::kErrNoEspecificado;
    f.error.NativeError = 1205;
    f.error.Description = "Interbloqueo";
    db().gCnn->InyectarFalla(f);
    // A list of only blank elements sends nothing after the transaction header, as the recorded
    // Sql text shows.
    QStringList lista{"  ", "", ""};
    bool fallo = false;
    EjecutaTransaccion(lista, fallo);
    EXPECT_TRUE(fallo);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].texto, "1205 : Interbloqueo\r\n");
    EXPECT_EQ(base_.escalar("SELECT Sql FROM AUX_ERR").toString(), "BEGIN TRANSACTION " + kCR + kCR + kCR);
}

// The record of the failure cannot be written: the operator still learns what the server said.
TEST_F(Statements, AFailedErrorRecordDoesNotHideTheServersMessage) {
    // The trigger aborts every insert into AUX_ERR, so recording the failure itself fails.
    base_.ejecutar(
        "CREATE TRIGGER AUX_ERR_LLENA BEFORE INSERT ON AUX_ERR BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbOK);
    QStringList lista = altas({"1"});
    bool fallo = false;
    int32_t numero = 0;
    EjecutaTransaccion(lista, fallo, numero);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(numero, 2627);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(
        guion.preguntas()[0].texto,
        "2627 : Infracción de la restricción de clave: no se puede insertar una clave duplicada: UNIQUE "
        "constraint failed: MA_CUENTAS.CODIGO\r\n");
    // No AUX_ERR row is left, yet the operator's message is the one the server's error produced.
    EXPECT_EQ(cuenta("AUX_ERR"), 0);
    const QStringList log = vb::LeerLineas(RutaLogErrores()).value_or(QStringList());
    // The failed statement's own line, from the database object, in the same log; then the record's.
    ASSERT_EQ(log.size(), 2);
    // First line: the failing statement, logged by the database object; second line: the failed
    // record, with the trigger's text.
    EXPECT_TRUE(log[0].contains("EjecutaConsultaSQL") && log[0].contains("MA_CUENTAS.CODIGO"))
        << log[0].toStdString();
    EXPECT_TRUE(log[1].contains("EjecutaTransaccion")) << log[1].toStdString();
    EXPECT_TRUE(log[1].contains("sin lugar")) << log[1].toStdString();
}

TEST_F(Statements, WithoutAConnectionTheBatchFails) {
    // With the connection closed, the batch fails, the operator is told and the table keeps its
    // three accounts.
    db().gCnn->Close();
    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbOK);
    QStringList lista = altas({"5"});
    bool fallo = false;
    EjecutaTransaccion(lista, fallo);
    EXPECT_TRUE(fallo);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].titulo, "Aviso al Operador!");
    EXPECT_EQ(cuenta("MA_CUENTAS"), 3);
}

// Quotes, line breaks and semicolons in a value are data: stored as typed, never run.
TEST_F(Statements, AValueWithQuotesLineBreaksAndSemicolonsIsStoredExactly) {
    DialogosGuionados guion;
    // Quotes, CR LF, a lone CR, semicolons and a comment marker within one value.
    const QString valor = "O'Brien'; DELETE FROM MA_CUENTAS;\r\nDROP TABLE AUX_ERR\r--'";
    QStringList lista{QString()};
    AgregaCampoValor("CODIGO", "5", "'", true);
    AgregaCampoValor("DESCRIPCION", valor, "'", false);
    ArmaSentenciaSQL(gCamposValores, lista, "@Admin_MA_Cuentas", false);
    AgregaCampoValor("DESCRIPCION", valor + "x", "'", true);
    ArmaSentenciaSQL(gCamposValores, lista, "@Admin_MA_Cuentas", true, " CODIGO = '1'");
    bool fallo = true;
    EjecutaTransaccion(lista, fallo);
    EXPECT_FALSE(fallo);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    // One insert is added to the three accounts, and the update changes code 1 alone.
    EXPECT_EQ(cuenta("MA_CUENTAS"), 4);
    EXPECT_EQ(base_.escalar("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '5'").toString(), valor);
    EXPECT_EQ(base_.escalar("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '1'").toString(), valor + "x");
    EXPECT_EQ(cuenta("AUX_ERR"), 0);
}

// The server refuses the commit itself (a deferred reference check): nothing of the batch stays,
// the transaction is closed, and the operator learns it as for a refused batch.
TEST_F(Statements, ARefusedCommitIsAFailedTransaction) {
    base_.ejecutar("CREATE TABLE T_PADRE (ID int PRIMARY KEY)");
    // The reference to the parent is checked only at commit, so every statement runs and the
    // COMMIT is what the server refuses.
    base_.ejecutar("CREATE TABLE T_HIJO (P int REFERENCES T_PADRE (ID) DEFERRABLE INITIALLY DEFERRED)");
    auto* motor = dynamic_cast<ado::sqlite::ProveedorSqlite*>(db().gCnn->proveedor());
    ASSERT_NE(motor, nullptr);
    ASSERT_EQ(sqlite3_exec(motor->manejador(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr),
              SQLITE_OK);

    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbOK);
    QStringList lista = altas({"5"});
    // Parent 8 does not exist, so the deferred check fails when the batch commits.
    lista.last() = "INSERT INTO T_HIJO VALUES (8)";
    lista.append(QString());
    bool fallo = false;
    int32_t numero = 0;
    EjecutaTransaccion(lista, fallo, numero);
    EXPECT_TRUE(fallo);
    // The failed reference check maps to 547.
    EXPECT_EQ(numero, 547);
    EXPECT_EQ(cuenta("MA_CUENTAS WHERE CODIGO = '5'"), 0);
    EXPECT_EQ(cuenta("T_HIJO"), 0);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].titulo, "Aviso al Operador!");
    EXPECT_TRUE(guion.preguntas()[0].texto.startsWith("547 : ")) << guion.preguntas()[0].texto.toStdString();
    const auto filas = base_.filas("SELECT Error, Sql FROM AUX_ERR");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0][0], "547");
    EXPECT_TRUE(filas[0][1].contains("INSERT INTO T_HIJO VALUES (8)"));

    // The next write is not swallowed by a transaction left open.
    QString sql = "INSERT INTO T_PADRE VALUES (1)";
    // Runs outside any batch; it would stay uncommitted if the refused commit had left a
    // transaction open.
    EXPECT_TRUE(db().EjecutaConsultaSQL(sql));
    EXPECT_EQ(cuenta("T_PADRE"), 1);

    // A refused delete its caller handles shows nothing and is recorded with the server's text.
    sql = "INSERT INTO T_HIJO VALUES (1)";
    // A child row referencing parent 1, so deleting that parent fails the deferred check.
    ASSERT_TRUE(db().EjecutaConsultaSQL(sql));
    QStringList baja{"DELETE FROM T_PADRE WHERE ID = 1", QString()};
    // The eighth argument marks a failure its caller handles: the dialog count stays at one, yet
    // an AUX_ERR row is written.
    EjecutaTransaccion(baja, fallo, numero, false, QString(), QString(), false, true);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(numero, 547);
    EXPECT_EQ(guion.preguntas().size(), 1);
    const QString descripcion =
        base_.escalar("SELECT Descripcion FROM AUX_ERR WHERE Sql LIKE '%DELETE FROM T_PADRE%'").toString();
    EXPECT_TRUE(descripcion.startsWith("547 : ")) << descripcion.toStdString();
}
