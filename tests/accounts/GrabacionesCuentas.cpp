/*
 * Builds test scenarios for the chart-of-accounts window and the accounts manual: a new account, a
 * changed description, a delete, a delete that becomes a dada-de-baja mark, and an edited manual
 * text. Each scenario is an EnElPlan whose CuentasDePrueba is seeded with SQL and started in the
 * constructor. Prepara then types into the form, and Graba saves, deletes or leaves the box.
 * Estado, Otros, ConservaLoEscrito and Guardada report the rows involved, other writes to the same
 * rows, whether the form kept what was typed, and whether it was stored. A shared static user
 * name, set around one factory call by DelOperador, decides the user each window opens for.
 */
#include "accounts/GrabacionesCuentas.h"

#include "accounts/CuentasDePrueba.h"
#include "accounts/frmMa_ManualCuentas.h"
#include "outside/controls/CajaTexto.h"
#include "outside/runtime/Dialogos.h"
#include "support/Control.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

namespace grabaciones {

// The user the next window is opened for.
QString& UsuarioDelPlan() {
    // Initialised once and kept across calls; the reference lets callers assign a new user, which
    // then applies to every later scenario until it is set back.
    static QString usuario = "ADMIN";
    return usuario;
}

// A user who is not an administrator works with the journal's confidentiality on, so that every
// guarded table he reads has its view.
QStringList ConUsuario(QStringList sql) {
    // Appended after the caller's seed statements, so confidentiality is switched on last. For
    // example, under DelOperador the user is "OPERADOR" and the list gains this UPDATE.
    if (UsuarioDelPlan() != "ADMIN")
        sql << "UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'SS_CONFIDENCIALIDAD'";
    return sql;
}

namespace {

// One account of the demo company in the chart window, and every row a save of it may touch.
class EnElPlan : public Grabacion {
  public:
    EnElPlan(QString codigo, QStringList sql = {})
        : c_(ConUsuario(std::move(sql)), UsuarioDelPlan()), codigo_(std::move(codigo)) {
        // Started in the constructor, so the seed rows exist before any Prepara, Graba or Estado
        // call.
        c_.Iniciar();
    }
    BaseDePrueba& base() override { return c_.base(); }
    QString Registro() override { return codigo_; }
    QList<QStringList> Estado() override {
        const QString k = "'" + codigo_ + "'";
        QList<QStringList> e;
        // Each table contributes a one-cell row with its name before its rows, so an empty table
        // still appears and rows of neighbouring tables cannot be confused.
        const auto tabla = [&](const QString& nombre, const QString& sql) {
            e << QStringList{nombre};
            e += c_.base().filas(sql);
        };
        tabla("MA_CUENTAS", "SELECT * FROM MA_CUENTAS WHERE CODIGO = " + k);
        // Audit rows are matched by SYSTEMUSER beginning with the account code followed by a
        // space, in insertion order.
        tabla("MV_CPTEACCIONES",
              "SELECT Tipo_accion, SYSTEMUSER FROM MV_CPTEACCIONES WHERE SYSTEMUSER LIKE '" + codigo_ +
                  " %' ORDER BY ID");
        tabla("MA_CUENTASADIC", "SELECT * FROM MA_CUENTASADIC WHERE CODIGO = " + k);
        tabla("MA_CUENTAS_USUARIOS", "SELECT * FROM MA_CUENTAS_USUARIOS WHERE CUENTA = " + k + " ORDER BY 1");
        tabla("MA_CUENTASCCOSTO", "SELECT * FROM MA_CUENTASCCOSTO WHERE CODIGO = " + k + " ORDER BY CCOSTO");
        tabla("MA_CUENTASCCOSTO_UNEG",
              "SELECT * FROM MA_CUENTASCCOSTO_UNEG WHERE CODIGO = " + k + " ORDER BY CCOSTO, UNEGOCIO");
        tabla("MA_CASH-DETALLE",
              "SELECT CODIGO_CASH, DESCRIPCION FROM [MA_CASH-DETALLE] WHERE CUENTA = " + k + " ORDER BY ID");
        // Only two keys are read: the account's own withholding key and CTASOLICITUDCREDITO.
        tabla("TA_CONFIGURACION", "SELECT CLAVE, VALOR FROM TA_CONFIGURACION WHERE CLAVE IN ('CTA_RET_OTRA_" +
                                      codigo_ + "', 'CTASOLICITUDCREDITO') ORDER BY CLAVE");
        return e;
    }
    int Responde(const QString& texto) override {
        if (texto.startsWith("Confirma la baja de esta cuenta? ") || texto.endsWith("Acepta???"))
            return vb::vbYes;
        if (texto.contains("¿Desea Actualizar los datos adicionales?")) return vb::vbNo;
        return 0;
    }

  protected:
    // Stored value of one column of this account, read through the test harness rather than the
    // form.
    QString Guardado(const QString& columna) { return c_.Guardado(codigo_, columna); }
    // The description is the first txtFields box of the chart window.
    QString Descripcion() { return Control<vb::CajaTexto>(c_.f(), "txtFields", 0)->text(); }
    // Builds an UPDATE limited to this account's row, for use as another writer's change.
    QString Actualiza(const QString& asignacion) {
        return "UPDATE MA_CUENTAS SET " + asignacion + " WHERE CODIGO = '" + codigo_ + "'";
    }
    CuentasDePrueba c_;
    QString codigo_;
};

// A new postable account with cost centres and a withholding payment means, as a user types it.
class Nueva : public EnElPlan {
  public:
    Nueva() : EnElPlan("11030100124") {}
    void Prepara() override {
        c_.EscribirCodigo(codigo_);
        c_.EscribirCampo(0, "NUEVA DE A");
        QCheckBox* cc = Control<QCheckBox>(c_.f(), "chkCCostos");
        // Enabled first, because Qt does not deliver mouse clicks to a disabled widget.
        cc->setEnabled(true);
        // Clicks only when unchecked, so the box ends checked either way; the point (4, 4) lies
        // inside the indicator.
        if (!cc->isChecked()) QTest::mouseClick(cc, Qt::LeftButton, {}, QPoint(4, 4));
        // ConservaLoEscrito checks for this same index 10 after the save.
        Control<QComboBox>(c_.f(), "CmbMP")->setCurrentIndex(10);
    }
    void Graba() override { c_.Boton("GRABAR"); }
    bool ConservaLoEscrito() override {
        return c_.f().CuentaNueva() && Descripcion() == "NUEVA DE A" &&
               Control<QCheckBox>(c_.f(), "chkCCostos")->isChecked() &&
               Control<QComboBox>(c_.f(), "CmbMP")->currentIndex() == 10;
    }
    QList<Otro> Otros() override {
        // Another writer takes the same code with description B, and the flag is false. Guardada
        // still expects description A, so this case is judged by the form and Estado.
        return {{"código tomado",
                 "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO) VALUES ('" + codigo_ +
                     "', 'NUEVA DE B', 0)",
                 false}};
    }
    bool Guardada() override { return Guardado("DESCRIPCION") == "NUEVA DE A"; }
};

// A stored account whose description the user changes.
class Modificada : public EnElPlan {
  public:
    Modificada() : EnElPlan("11010100201") {}
    void Prepara() override {
        c_.EscribirCodigo(codigo_);
        c_.EscribirCampo(0, "FONDO FIJO ADMINISTRACION X");
    }
    void Graba() override { c_.Boton("GRABAR"); }
    bool ConservaLoEscrito() override {
        return c_.f().CuentaGuardada() && Descripcion() == "FONDO FIJO ADMINISTRACION X";
    }
    QList<Otro> Otros() override {
        // "mismo valor" writes the column the user edits. "otro valor" writes a different column
        // and is paired with a query expecting OT1 to survive. "borrada" removes the row.
        return {{"mismo valor", Actualiza("DESCRIPCION = 'DE OTRO'"), false},
                {"otro valor", Actualiza("CODIGOOPCIONAL = 'OT1'"), true,
                 "SELECT CODIGOOPCIONAL FROM MA_CUENTAS WHERE CODIGO = '" + codigo_ + "'", "OT1"},
                {"borrada", "DELETE FROM MA_CUENTAS WHERE CODIGO = '" + codigo_ + "'", false}};
    }
    bool Guardada() override { return Guardado("DESCRIPCION") == "FONDO FIJO ADMINISTRACION X"; }
};

// A delete that removes the account with everything of its own: cash-flow lines, additional
// data, user groups, cost centres and its withholding setting.
class Borrada : public EnElPlan {
  public:
    Borrada()
        : EnElPlan(
              "11010100104",
              {"INSERT OR IGNORE INTO MA_CUENTASADIC (CODIGO, CONTACTO) VALUES ('11010100104', 'ANA')",
               "INSERT OR IGNORE INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES "
               "('ADMINISTRADORES', '11010100104'), ('OPERADORES', '11010100104')",
               "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE) VALUES ('11010100104', '01', 100)",
               "INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, CCOSTO, UNEGOCIO, PORCENTAJE) VALUES "
               "('11010100104', '01', '   1', 100)",
               "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, GRUPO) VALUES "
               "('CTA_RET_OTRA_11010100104', 'SU', 'DATOS')"}) {}
    void Prepara() override { c_.EscribirCodigo(codigo_); }
    void Graba() override { c_.Boton("BORRAR"); }
    bool ConservaLoEscrito() override { return c_.f().CuentaGuardada(); }
    QList<Otro> Otros() override {
        // The "borrada" case deletes the account's cash-flow lines before the account itself.
        return {{"otro valor", Actualiza("CODIGOOPCIONAL = 'OT1'"), false},
                {"borrada",
                 "DELETE FROM [MA_CASH-DETALLE] WHERE CUENTA = '" + codigo_ +
                     "'; DELETE FROM MA_CUENTAS WHERE CODIGO = '" + codigo_ + "'",
                 false}};
    }
    // Success means the row is gone, seen as Guardado giving "(sin fila)".
    bool Guardada() override { return Guardado("DESCRIPCION") == "(sin fila)"; }
};

// A delete of an account that journal lines refer to: it is marked dada de baja with its audit
// row, in one transaction with the check of the account as shown and of its movements.
class DadaDeBaja : public EnElPlan {
  public:
    explicit DadaDeBaja(const QStringList& sql)
        : EnElPlan("21019900101",
                   QStringList{"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, DADA_DE_BAJA) "
                               "VALUES ('21019900101', 'AÑO ANTERIOR', 0, 0)"} +
                       sql) {}
    void Prepara() override { c_.EscribirCodigo(codigo_); }
    void Graba() override { c_.Boton("BORRAR"); }
    bool ConservaLoEscrito() override { return c_.f().CuentaGuardada(); }
    QList<Otro> Otros() override {
        return {{"otro valor", Actualiza("CODIGOOPCIONAL = 'OT1'"), false},
                {"dada de baja", Actualiza("DADA_DE_BAJA = 1"), false}};
    }
    // Success is the mark, not removal: the stored DADA_DE_BAJA must read "1".
    bool Guardada() override { return Guardado("DADA_DE_BAJA") == "1"; }
};

// The manual's debit text of an account, typed and left.
class Manual : public EnElPlan {
  public:
    Manual() : EnElPlan("11010100202") {}
    ~Manual() override {
        // The root shows nothing, so closing writes nothing.
        if (m_) m_->TreeV_NodeClick("A");
        if (frmMa_ManualCuentas::Instancia()) frmMa_ManualCuentas::Instancia()->close();
        // Lets the close and its events finish before the scenario's base is torn down.
        QApplication::processEvents();
    }
    void Prepara() override {
        // The first call writes the code in the chart window and then opens the manual; later
        // calls reuse that window and click the account's node again.
        if (!m_) {
            c_.EscribirCodigo(codigo_);
            m_ = frmMa_ManualCuentas::Mostrar();
        } else {
            // The account's node again: what is stored is shown.
            m_->TreeV_NodeClick("A" + codigo_);
        }
        // The window must be active and the debit box focused before typing, so the key clicks
        // land at the end of the existing text.
        QApplication::setActiveWindow(m_);
        QPlainTextEdit* debe = Caja(0);
        debe->setFocus();
        debe->moveCursor(QTextCursor::End);
        QTest::keyClicks(debe, " EDITADO");
    }
    // Leaves the box that has the focus for the other one.
    void Graba() override {
        QApplication::setActiveWindow(m_);
        // Moves focus from box 0 to box 1, or otherwise to box 0, so whichever box had focus loses
        // it.
        Caja(QApplication::focusWidget() == Caja(0) ? 1 : 0)->setFocus();
        // Processes the focus change now, so its handling has run before the base is checked.
        QApplication::processEvents();
    }
    bool ConservaLoEscrito() override { return Caja(0)->toPlainText().endsWith(" EDITADO"); }
    // Only the account row's description, both manual texts and the mark are compared; no other
    // table is read.
    QList<QStringList> Estado() override {
        return c_.base().filas(
            "SELECT DESCRIPCION, Manual, Manual_Haber, DADA_DE_BAJA FROM MA_CUENTAS WHERE CODIGO = '" +
            codigo_ + "'");
    }
    QList<Otro> Otros() override {
        return {{"mismo valor", Actualiza("Manual = 'DE OTRO'"), false},
                {"otro valor", Actualiza("Manual_Haber = 'HABER DE OTRO'"), true,
                 "SELECT Manual_Haber FROM MA_CUENTAS WHERE CODIGO = '" + codigo_ + "'", "HABER DE OTRO"},
                {"borrada", "DELETE FROM MA_CUENTAS WHERE CODIGO = '" + codigo_ + "'", false}};
    }
    bool Guardada() override { return Guardado("Manual").endsWith(" EDITADO"); }

  private:
    // Needs m_, so Prepara must have run before Graba, ConservaLoEscrito or the destructor's own
    // box access.
    QPlainTextEdit* Caja(int i) { return Control<QPlainTextEdit>(*m_, "txtFields", i); }
    frmMa_ManualCuentas* m_ = nullptr;
};

}  // namespace

std::unique_ptr<Grabacion> CuentaNueva() {
    return std::make_unique<Nueva>();
}
std::unique_ptr<Grabacion> CuentaModificada() {
    return std::make_unique<Modificada>();
}
std::unique_ptr<Grabacion> CuentaBorrada() {
    return std::make_unique<Borrada>();
}
// The account has one journal line, so the delete becomes a mark.
std::unique_ptr<Grabacion> CuentaDadaDeBaja() {
    // A line of another year.
    return std::make_unique<DadaDeBaja>(
        QStringList{"INSERT INTO MV_ASIENTOS (PERIODO, CUENTA, IMPORTE, ES_SALDO_APERTURA) VALUES "
                    "('2026', '21019900101', 1200, 0)"});
}
// A zero opening line, two cash-flow lines and additional data; Estado shows which of these
// survive the mark.
std::unique_ptr<Grabacion> CuentaDadaDeBajaConCashFlow() {
    // A zero opening line of the year, cash-flow lines that go with the mark, and additional data
    // that stays with the account.
    return std::make_unique<DadaDeBaja>(
        QStringList{"INSERT INTO MV_ASIENTOS (PERIODO, CUENTA, IMPORTE, ES_SALDO_APERTURA) VALUES "
                    "('2027', '21019900101', 0, 1)",
                    "INSERT INTO [MA_CASH-DETALLE] (CODIGO_CASH, CUENTA, DESCRIPCION) VALUES "
                    "('C1', '21019900101', 'PAGOS'), ('C2', '21019900101', 'COBROS')",
                    "INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO) VALUES ('21019900101', 'ANA')"});
}
std::unique_ptr<Grabacion> ManualDeCuentas() {
    return std::make_unique<Manual>();
}

// Sets the operator only for the duration of crea, since the constructor reads the user. It then
// restores "ADMIN" so later scenarios open as administrator.
std::unique_ptr<Grabacion> DelOperador(std::unique_ptr<Grabacion> (*crea)()) {
    UsuarioDelPlan() = "OPERADOR";
    std::unique_ptr<Grabacion> g = crea();
    UsuarioDelPlan() = "ADMIN";
    return g;
}

}  // namespace grabaciones
