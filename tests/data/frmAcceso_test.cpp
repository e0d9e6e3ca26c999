/*
 * Tests for the connection form frmAcceso: its controls, keyboard walk, the list read from
 * BASES.TXT, registering a connection, and what it hands back to a DB_Dll. The fixture gives each
 * test its own program folder and test databases. It also uninstalls and reinstalls the form as
 * the database object's way to ask, and replaces the process launcher with one that only records
 * calls. Controls are reached by object name through Control<T>, optionally with an index for
 * control arrays. They are driven with QTest clicks and keys, while DialogosGuionados answers
 * message boxes and runs code when a modal window is shown. Start-up cases go through
 * VentanaIndices::Iniciar, which opens the form after a failed connection.
 */
#include "data/frmAcceso.h"

#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "outside/ado/AdoTipos.h"
#include "outside/maker/SistemaPC.h"
#include "outside/runtime/Procesos.h"
#include "outside/runtime/Programa.h"
#include "services/LBM_Common.h"
#include "support/BaseDePrueba.h"
#include "support/Control.h"
#include "support/DialogosGuionados.h"
#include "support/ProgramaDePrueba.h"
#include "support/VentanaIndices.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

namespace {

// One launch request recorded by the replacement launcher instead of starting a process.
struct Lanzamiento {
    QString programa;
    QStringList argumentos;
};

// A program folder of its own with "BASES.TXT" in it, a fresh database object, the connection
// form installed as the database object's way to ask, and recorded launches.
class LoginForm : public ::testing::Test {
  protected:
    // The main test database holds a single administrator, ADMIN. The second one is built from it
    // under the name "OTRA".
    LoginForm()
        : base_(false, {"INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, Administrador) VALUES ('ADMIN', 'G', 1)"}),
          otra_(base_, "OTRA") {}

    // Destruir before Instalar gives each test a fresh installed form. The launcher returns true
    // so the form sees every launch as started, and gArchivoBases is cleared so no path from an
    // earlier test carries over.
    void SetUp() override {
        ASSERT_TRUE(base_.valida()) << base_.error().toStdString();
        ASSERT_TRUE(otra_.valida()) << otra_.error().toStdString();
        ASSERT_TRUE(programa_.isValid());
        CNStuffContable::gUsuarioLogeado = "ADMIN";
        LBM_Common::gArchivoBases.clear();
        frmAcceso::Destruir();
        frmAcceso::Instalar();
        vb::setLanzador([this](const QString& programa, const QStringList& argumentos) {
            lanzados_.append({programa, argumentos});
            return true;
        });
    }

    // The launcher and the installed form are removed again, so later suites start real processes
    // and build a form of their own.
    void TearDown() override {
        vb::setLanzador({});
        frmAcceso::Destruir();
        LBM_Common::gArchivoBases.clear();
    }

    QString rutaBases() const { return programa_.filePath("BASES.TXT"); }
    // The file is truncated on open, so each call replaces the whole file.
    void escribirBases(const QByteArray& contenido) const {
        QFile f(rutaBases());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
    // Gives an empty array when the file does not exist, which is how the tests detect that
    // nothing was registered.
    QByteArray bytesBases() const {
        QFile f(rutaBases());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The line Register writes for a database of the test folder.
    QByteArray lineaDe(const QString& nombre, const QString& claveHex) const {
        // Builds "NAME / FOLDER,NAME,NAME,key,folder" with CR LF. The label's part after the slash
        // is the folder in capitals. For "OTRA" and folder /tmp/a this gives "OTRA /
        // /TMP/A,OTRA,OTRA,<key>,/tmp/a\r\n", as Latin-1 bytes.
        return (nombre + " / " + base_.carpeta().toUpper() + "," + nombre + "," + nombre + "," + claveHex +
                "," + base_.carpeta() + "\r\n")
            .toLatin1();
    }

    static void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // The click is aimed at the centre of the row's rectangle in viewport coordinates. A double
    // click is preceded by a single click, as a real one is, so the row is current when the double
    // click arrives.
    static void clicEnFila(QListWidget* lista, int fila, bool doble = false) {
        const QPoint p = lista->visualItemRect(lista->item(fila)).center();
        if (doble) {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
        } else {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
        }
    }

    BaseDePrueba base_;
    BaseDePrueba otra_;
    ProgramaDePrueba programa_;
    // Filled by the launcher installed in SetUp and read by the Register test.
    QList<Lanzamiento> lanzados_;

  private:
};

const QByteArray kClavePrueba = "505255454241";  // "PRUEBA" as stored
const QByteArray kClaveOtra = "4F545241";        // "OTRA"

}  // namespace

// The user box starts with a single blank and the port box with 1433. Label1 is a control array,
// so each caption is reached by its index.
TEST_F(LoginForm, ControlsAsDesigned) {
    frmAcceso f;
    EXPECT_EQ(f.windowTitle(), "Control de Acceso");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserId")->text(), " ");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtPuerto")->text(), "1433");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserId")->toolTip(), "Ingrese el nombre de usuario");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserPassword")->toolTip(), "Ingrese la contraseña");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->toolTip(), "ingrese el nombre de la base de datos");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->toolTip(), "ingrese el nombre del servidor e instancia");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtPuerto")->toolTip(), "Ingrese el Puerto ");
    ASSERT_EQ(Control<QComboBox>(f, "CboPlataformaDB")->count(), 2);
    EXPECT_EQ(Control<QComboBox>(f, "CboPlataformaDB")->itemText(0), "SQL Server");
    EXPECT_EQ(Control<QComboBox>(f, "CboPlataformaDB")->itemText(1), "ORACLE");
    const QStringList botones = {
        Control<QPushButton>(f, "bcAceptar")->text(), Control<QPushButton>(f, "bcCancelar")->text(),
        Control<QPushButton>(f, "CmdRegistrar")->text(), Control<QPushButton>(f, "CmdLineaComando")->text()};
    EXPECT_EQ(botones, (QStringList{"Conectar", "Cancelar", "Registrar", "Crear Acceso Directo"}));
    const QStringList etiquetas = {
        Control<QLabel>(f, "Label1", 0)->text(), Control<QLabel>(f, "Label1", 1)->text(),
        Control<QLabel>(f, "Label1", 2)->text(), Control<QLabel>(f, "Label2")->text(),
        Control<QLabel>(f, "Label3")->text(),    Control<QLabel>(f, "Label4")->text(),
        Control<QLabel>(f, "Label5")->text(),    Control<QLabel>(f, "Label6")->text(),
        Control<QLabel>(f, "Label7")->text()};
    EXPECT_EQ(etiquetas,
              (QStringList{"AUTENTICACION", "Conexiones registradas", "Control de Acceso", "&Usuario",
                           "C&ontraseña", "&Base de datos", "&Servidor", "&Plataforma", "TARVO VEX"}));
    // Each caption's Alt-letter reaches its box.
    EXPECT_EQ(Control<QLabel>(f, "Label2")->buddy(), Control<QLineEdit>(f, "TxtUserId"));
    EXPECT_EQ(Control<QLabel>(f, "Label3")->buddy(), Control<QLineEdit>(f, "TxtUserPassword"));
    EXPECT_EQ(Control<QLabel>(f, "Label4")->buddy(), Control<QLineEdit>(f, "TxtDbName"));
    EXPECT_EQ(Control<QLabel>(f, "Label5")->buddy(), Control<QLineEdit>(f, "TxtServidor"));
    EXPECT_EQ(Control<QLabel>(f, "Label6")->buddy(), Control<QComboBox>(f, "CboPlataformaDB"));

    // The focus chain visits the controls in the designed order.
    const QList<QWidget*> orden = {
        Control<QLineEdit>(f, "TxtUserId"),        Control<QLineEdit>(f, "TxtUserPassword"),
        Control<QLineEdit>(f, "TxtDbName"),        Control<QLineEdit>(f, "TxtServidor"),
        Control<QComboBox>(f, "CboPlataformaDB"),  Control<QPushButton>(f, "bcAceptar"),
        Control<QPushButton>(f, "bcCancelar"),     Control<QListWidget>(f, "lstBases"),
        Control<QPushButton>(f, "CmdRegistrar"),   Control<QLineEdit>(f, "TxtPuerto"),
        Control<QPushButton>(f, "CmdLineaComando")};
    // Walks the focus chain once around from the user box and keeps only the listed widgets, each
    // on its first visit. Labels and other widgets in the chain are skipped, and only the order of
    // the listed ones counts.
    QList<QWidget*> visto;
    QWidget* w = Control<QLineEdit>(f, "TxtUserId");
    do {
        if (orden.contains(w) && !visto.contains(w)) visto << w;
        w = w->nextInFocusChain();
    } while (w != Control<QLineEdit>(f, "TxtUserId"));
    EXPECT_EQ(visto, orden);
}

TEST_F(LoginForm, LoadListsTheEntriesAndCopiesTheFirstIntoTheBoxes) {
    // The first line has an empty label, and two lines share "EMPRESA1 / SRV01", so the list shows
    // three rows: EMPRESA1, OTRA, EMPRESA1.
    escribirBases(
        ",sin,nombre,00,srv00\r\n"
        "EMPRESA1 / SRV01,empresa1,EMPRESA1,454D505245534131,srv01:1433\r\n"
        "OTRA / SRV02,otra,OTRA,4F545241,srv02\r\n"
        "EMPRESA1 / SRV01,segunda,SEGUNDA,00,srv09:9\r\n");
    frmAcceso f;
    f.Cargar();
    ASSERT_EQ(Control<QListWidget>(f, "lstBases")->count(), 3);  // the blank name is not listed
    EXPECT_EQ(Control<QListWidget>(f, "lstBases")->currentRow(), 0);
    // Archivo() reports the path the list was read from.
    EXPECT_EQ(f.Archivo(), rutaBases());
    EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), "SRV01");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtPuerto")->text(), "1433");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "empresa1");
    // Loading empties the user box, which started as a blank, and the hints then appear as
    // placeholders.
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserId")->text(), "");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserPassword")->text(), "");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserId")->placeholderText(), "Ingrese el usuario");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->placeholderText(), "ingrese el nombre de la base de datos");

    // A server without a port keeps the port last cut; the user and password boxes empty again.
    f.show();
    Control<QLineEdit>(f, "TxtUserId")->setText("ana");
    // Row 1 is OTRA, because the line with the empty label was never listed.
    clicEnFila(Control<QListWidget>(f, "lstBases"), 1);
    EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), "srv02");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "otra");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtPuerto")->text(), "1433");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserId")->text(), "");

    // The same name twice: every lookup uses the first line.
    clicEnFila(Control<QListWidget>(f, "lstBases"), 2);
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "empresa1");
    // A key in the list copies the selected entry again.
    Control<QLineEdit>(f, "TxtDbName")->setText("otro");
    // Space in the list fills the boxes again from the current row and overwrites the typed
    // "otro".
    QTest::keyClick(Control<QListWidget>(f, "lstBases"), Qt::Key_Space);
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "empresa1");
}

// Blanks alone, or a hint's own text, are turned into an empty box as soon as they are set. Text
// with blanks around it, such as " srv ", is kept as typed.
TEST_F(LoginForm, HintsAreNeverTakenAsData) {
    escribirBases("OTRA / SRV02,otra,OTRA,4F545241,srv02\r\n");
    frmAcceso f;
    f.Cargar();
    Control<QLineEdit>(f, "TxtDbName")->setText("   ");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "");
    Control<QLineEdit>(f, "TxtServidor")->setText("ingrese el nombre del servidor e instancia");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), "");
    Control<QLineEdit>(f, "TxtServidor")->setText(" srv ");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), " srv ");
    Control<QLineEdit>(f, "TxtUserPassword")->setText("  ");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtUserPassword")->text(), "");

    // An untouched user box gives an empty user; typed ones go as they stand.
    CNStuffContable::gUsuarioLogeado = "antes";
    // The slot is called directly. Aceptado() is then true, and the logged user becomes empty
    // because the box was emptied on load.
    f.bcAceptar_Click();
    EXPECT_TRUE(f.Aceptado());
    EXPECT_EQ(CNStuffContable::gUsuarioLogeado, "");
    Control<QLineEdit>(f, "TxtUserId")->setText(" ana ");
    Control<QLineEdit>(f, "TxtUserPassword")->setText(" x ");
    f.bcAceptar_Click();
    EXPECT_EQ(CNStuffContable::gUsuarioLogeado, " ana ");
    EXPECT_EQ(CNStuffContable::gPasswordLogeado, " x ");
    // Cancel clears Aceptado(). Neither accepting nor cancelling rewrites BASES.TXT.
    f.bcCancelar_Click();
    EXPECT_FALSE(f.Aceptado());
    EXPECT_EQ(bytesBases(), "OTRA / SRV02,otra,OTRA,4F545241,srv02\r\n");
}

// The loop runs once with the main Enter key and once with the keypad's Enter, which carries
// KeypadModifier.
TEST_F(LoginForm, EnterMovesTheFocusWithoutPressingConectar) {
    escribirBases("OTRA / SRV02,otra,OTRA,4F545241,srv02\r\n");
    frmAcceso f;
    f.Cargar();
    f.show();
    QApplication::setActiveWindow(&f);
    Control<QLineEdit>(f, "TxtUserId")->setFocus();
    const QList<QWidget*> orden = {Control<QLineEdit>(f, "TxtUserPassword"),
                                   Control<QLineEdit>(f, "TxtDbName"), Control<QLineEdit>(f, "TxtServidor"),
                                   Control<QPushButton>(f, "bcAceptar")};
    // The main keyboard's Enter and the numeric keypad's alike.
    for (const auto& [tecla, modificador] :
         {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        QWidget* actual = Control<QLineEdit>(f, "TxtUserId");
        actual->setFocus();
        for (QWidget* siguiente : orden) {
            // Enter moves the focus to the next box. On the last step it reaches Conectar without
            // pressing it, so the form stays open and unaccepted.
            QTest::keyClick(actual, tecla, modificador);
            EXPECT_EQ(QApplication::focusWidget(), siguiente) << tecla;
            actual = siguiente;
        }
    }
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Aceptado());
}

TEST_F(LoginForm, TabWalksTheFormAndOnlyAKeyInTheListChoosesAnEntry) {
    // The first round has no BASES.TXT at all. The second writes one entry first, since the file
    // keeps whatever was written in an earlier round.
    for (const bool conEntradas : {false, true}) {
        SCOPED_TRACE(conEntradas ? "with registered entries" : "without registered entries");
        if (conEntradas) escribirBases("OTRA / SRV02,otra,OTRA,4F545241,srv02\r\n");
        frmAcceso f;
        f.Cargar();
        f.show();
        QApplication::setActiveWindow(&f);
        Control<QLineEdit>(f, "TxtUserId")->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "ADMIN");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "clave");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Select-all makes the typing replace whatever loading put in the box.
        Control<QLineEdit>(f, "TxtDbName")->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "DEMO");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Control<QLineEdit>(f, "TxtServidor")->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "/srv/datos");
        const auto sinCambios = [&] {
            EXPECT_EQ(Control<QLineEdit>(f, "TxtUserId")->text(), "ADMIN");
            EXPECT_EQ(Control<QLineEdit>(f, "TxtUserPassword")->text(), "clave");
            EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "DEMO");
            EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), "/srv/datos");
        };
        // Through the platform, Conectar, Cancelar, the list and Registrar to the port.
        while (QApplication::focusWidget() != Control<QLineEdit>(f, "TxtPuerto")) {
            // Each Tab must move the focus. Otherwise the loop would never reach the port box.
            QWidget* antes = QApplication::focusWidget();
            QTest::keyClick(antes, Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), antes);
            sinCambios();
        }
        // And back into the list with Shift+Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), Control<QListWidget>(f, "lstBases"));
        sinCambios();
        EXPECT_TRUE(f.isVisible());

        // A key in the list chooses its entry; an empty list has none.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        if (conEntradas) {
            EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "otra");
            EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), "srv02");
            EXPECT_EQ(Control<QLineEdit>(f, "TxtUserId")->text(), "");
        } else {
            sinCambios();
        }
    }
}

// The command line names a database that does not exist. Answering Yes to the failure question
// shows the form filled with the failed data: database NOEXISTE, the folder, user ADMIN and
// platform 0. Choosing row 0 replaces the boxes with the PRUEBA entry and empties the user, which
// is then typed again before Conectar.
TEST_F(LoginForm, WrongDatabaseAtStartAsksWithTheFailedDataAndGoesOnWithTheChosenOne) {
    VentanaIndices v;
    vb::App().Path = programa_.path();
    const QString carpeta = v.base().carpeta();
    vb::App().Command = "@Server=" + carpeta + ";@DbName=NOEXISTE;@UsuarioLogeado=ADMIN;@Caja=1;";
    escribirBases(
        ("PRUEBA / " + carpeta.toUpper() + ",PRUEBA,PRUEBA,505255454241," + carpeta + "\r\n").toLatin1());
    v.guion().esperarMsgBox(vb::vbYes);
    v.guion().esperarModal([&](QWidget* w) {
        auto* f = qobject_cast<frmAcceso*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtDbName")->text(), "NOEXISTE");
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtServidor")->text(), carpeta);
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtUserId")->text(), "ADMIN");
        EXPECT_EQ(Control<QComboBox>(*f, "CboPlataformaDB")->currentIndex(), 0);
        clicEnFila(Control<QListWidget>(*f, "lstBases"), 0);
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtDbName")->text(), "PRUEBA");
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtServidor")->text(), carpeta);
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtUserId")->text(), "");
        QTest::keyClicks(Control<QLineEdit>(*f, "TxtUserId"), "ADMIN");
        clic(Control<QPushButton>(*f, "bcAceptar"));
    });
    v.Iniciar();
    const DB_Dll& db = CNStuffContable::gBaseDatos();
    // The connection opens as PRUEBA with user PRUEBA, which is the entry's name, while the logged
    // user stays ADMIN as typed.
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gDBName, "PRUEBA");
    EXPECT_EQ(db.gUsuario, "PRUEBA");
    EXPECT_EQ(CNStuffContable::gUsuarioLogeado, "ADMIN");
    EXPECT_TRUE(v.f().isVisible());
    EXPECT_GT(v.FilasIndices(), 0);
    EXPECT_FALSE(frmAcceso::instancia().isVisible());
}

TEST_F(LoginForm, CancelarAtStartEndsTheProgram) {
    VentanaIndices v;
    vb::App().Path = programa_.path();
    vb::App().Command = "@Server=" + v.base().carpeta() + ";@DbName=NOEXISTE;@UsuarioLogeado=ADMIN;@Caja=1;";
    v.guion().esperarMsgBox(vb::vbYes);
    v.guion().esperarModal([&](QWidget* w) { clic(Control<QPushButton>(*w, "bcCancelar")); });
    // Cancel ends the program by throwing FinDelPrograma. The connection stays closed and no
    // BASES.TXT is created.
    EXPECT_THROW(v.Iniciar(), vb::FinDelPrograma);
    EXPECT_FALSE(CNStuffContable::gBaseDatos().gOpenFlag);
    EXPECT_FALSE(QFile::exists(rutaBases()));
}

// Registering trims the name and server boxes and appends one line. With no "odbc" file beside the
// program, nothing is launched, and Registrar does not leave the connection open.
TEST_F(LoginForm, RegisterAppendsTheEntryOnceAndRefusesItTwice) {
    DialogosGuionados guion;
    frmAcceso f;
    f.Cargar();
    f.show();
    EXPECT_EQ(Control<QListWidget>(f, "lstBases")->count(), 0);
    Control<QLineEdit>(f, "TxtDbName")->setText("PRUEBA ");
    Control<QLineEdit>(f, "TxtServidor")->setText(" " + base_.carpeta());
    Control<QLineEdit>(f, "TxtPuerto")->setText("sin numero");
    clic(Control<QPushButton>(f, "CmdRegistrar"));
    EXPECT_EQ(bytesBases(), lineaDe("PRUEBA", kClavePrueba));
    EXPECT_TRUE(lanzados_.isEmpty());
    EXPECT_TRUE(guion.preguntas().isEmpty());
    ASSERT_EQ(Control<QListWidget>(f, "lstBases")->count(), 1);
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "PRUEBA");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), base_.carpeta());
    // A port box holding no number falls back to 1433.
    EXPECT_EQ(Control<QLineEdit>(f, "TxtPuerto")->text(), "1433");  // no number in the port box: 1433
    EXPECT_NE(CNStuffContable::gBaseDatos().gCnn->State(), ado::adStateOpen);

    // With the ODBC set-up program beside this one, it learns the new connection.
    QFile odbc(programa_.filePath("odbc"));
    // Opening for writing creates an empty file. Only its existence matters to Registrar.
    ASSERT_TRUE(odbc.open(QIODevice::WriteOnly));
    Control<QLineEdit>(f, "TxtDbName")->setText("OTRA");
    Control<QLineEdit>(f, "TxtServidor")->setText(base_.carpeta());
    clic(Control<QPushButton>(f, "CmdRegistrar"));
    EXPECT_EQ(bytesBases(), lineaDe("PRUEBA", kClavePrueba) + lineaDe("OTRA", kClaveOtra));
    ASSERT_EQ(lanzados_.size(), 1);
    EXPECT_EQ(lanzados_[0].programa, odbc.fileName());
    // The launch gets the server and database as a single argument, "Server=<folder>;DB=OTRA;".
    EXPECT_EQ(lanzados_[0].argumentos, QStringList{"Server=" + base_.carpeta() + ";DB=OTRA;"});
    EXPECT_EQ(Control<QListWidget>(f, "lstBases")->count(), 2);
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), "PRUEBA");  // the first entry is shown again

    // A name already registered: the message, and nothing changes, not even the blanks.
    guion.esperarMsgBox(vb::vbOK);
    // " otra " matches the registered OTRA despite the blanks and the lower case, so it is
    // refused.
    Control<QLineEdit>(f, "TxtDbName")->setText(" otra ");
    Control<QLineEdit>(f, "TxtServidor")->setText(base_.carpeta() + " ");
    Control<QLineEdit>(f, "TxtPuerto")->setText("99");
    clic(Control<QPushButton>(f, "CmdRegistrar"));
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0], (Pregunta{"La conexion que intenta registrar ya existe ", "Atencion",
                                              vb::vbInformation, Pregunta::Mensaje}));
    EXPECT_EQ(bytesBases(), lineaDe("PRUEBA", kClavePrueba) + lineaDe("OTRA", kClaveOtra));
    EXPECT_EQ(Control<QLineEdit>(f, "TxtDbName")->text(), " otra ");
    EXPECT_EQ(Control<QLineEdit>(f, "TxtServidor")->text(), base_.carpeta() + " ");
    // The port the form reports stays 1433 even though 99 was typed, since the refused entry
    // changed nothing.
    EXPECT_EQ(f.Puerto().toInt(), 1433);
    EXPECT_EQ(lanzados_.size(), 1);
}

TEST_F(LoginForm, RegisterThatCannotConnectSaysSoAndWritesNothing) {
    DialogosGuionados guion;
    frmAcceso f;
    f.Cargar();
    f.show();
    Control<QLineEdit>(f, "TxtDbName")->setText("NOEXISTE");
    Control<QLineEdit>(f, "TxtServidor")->setText(base_.carpeta());
    Control<QLineEdit>(f, "TxtUserId")->setText("ADMIN");
    // The first box is the database object's own failure question, and No gives up. The second is
    // the form's message that nothing could be registered.
    guion.esperarMsgBox(vb::vbNo);  // the database object's own failure question
    guion.esperarMsgBox(vb::vbOK);
    clic(Control<QPushButton>(f, "CmdRegistrar"));
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[0].titulo, " Error de Conexion a Base de Datos");
    EXPECT_EQ(guion.preguntas()[1], (Pregunta{"NO SE PUDO CONECTAR AL SERVIDOR " + base_.carpeta() +
                                                  " VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO",
                                              "AVISO AL OPERADOR", vb::vbInformation, Pregunta::Mensaje}));
    EXPECT_FALSE(QFile::exists(rutaBases()));
    EXPECT_FALSE(CNStuffContable::gBaseDatos().gOpenFlag);
}

// Yes to the failure question shows the same form instance again, modally, from inside its own
// Registrar. Conectar there registers PRUEBA, because no file exists yet, and opens it. The outer
// Registrar then adds no second line.
TEST_F(LoginForm, RegisterWhoseRetryShowsTheFormAgainRegistersWhatOpenedOnce) {
    DialogosGuionados guion;
    frmAcceso& f = frmAcceso::instancia();
    f.Cargar();
    f.show();
    Control<QLineEdit>(f, "TxtDbName")->setText("NOEXISTE");
    Control<QLineEdit>(f, "TxtServidor")->setText(base_.carpeta());
    Control<QLineEdit>(f, "TxtUserId")->setText("ADMIN");
    guion.esperarMsgBox(vb::vbYes);  // the database object's failure question: try again
    guion.esperarModal([&](QWidget* w) {
        // The same form, shown again from inside its own Register.
        EXPECT_EQ(w, &f);
        Control<QLineEdit>(f, "TxtDbName")->setText("PRUEBA");
        Control<QLineEdit>(f, "TxtUserId")->setText("ADMIN");
        clic(Control<QPushButton>(f, "bcAceptar"));  // no file yet: registers PRUEBA itself
    });
    clic(Control<QPushButton>(f, "CmdRegistrar"));
    // Every scripted answer and modal action has been used.
    EXPECT_EQ(guion.pendientes(), 0);
    EXPECT_EQ(bytesBases(), lineaDe("PRUEBA", kClavePrueba));
    EXPECT_TRUE(f.Aceptado());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(CNStuffContable::gBaseDatos().gDBName, "PRUEBA");
}

// With no BASES.TXT the list is empty, and Conectar registers the typed database before
// connecting. The typed user and password go to the logged-user globals. The object's user and
// password become the database name, and platform 0 sets the SQLOLEDB provider.
TEST_F(LoginForm, ConectarWithoutTheFileRegistersFirstAndKeepsWhatWasTyped) {
    DialogosGuionados guion;
    DB_Dll& db = CNStuffContable::gBaseDatos();
    db.gDBName = "NOEXISTE";
    db.gServidor = base_.carpeta();
    guion.esperarModal([&](QWidget* w) {
        auto* f = qobject_cast<frmAcceso*>(w);
        EXPECT_EQ(Control<QListWidget>(*f, "lstBases")->count(), 0);
        Control<QLineEdit>(*f, "TxtDbName")->setText("PRUEBA");
        Control<QLineEdit>(*f, "TxtUserId")->setText("ana");
        Control<QLineEdit>(*f, "TxtUserPassword")->setText("secreta");
        clic(Control<QPushButton>(*f, "bcAceptar"));
    });
    EXPECT_TRUE(DB_Dll::PedirDatosConexion(db));
    EXPECT_EQ(bytesBases(), lineaDe("PRUEBA", kClavePrueba));
    EXPECT_EQ(CNStuffContable::gUsuarioLogeado, "ana");
    EXPECT_EQ(CNStuffContable::gPasswordLogeado, "secreta");
    EXPECT_EQ(db.gDBName, "PRUEBA");
    EXPECT_EQ(db.gUsuario, "PRUEBA");
    EXPECT_EQ(db.gUserPassWord, "PRUEBA");
    EXPECT_EQ(db.gServidor, base_.carpeta());
    EXPECT_EQ(db.gProveedor, "SQLOLEDB");
    // After PedirDatosConexion the form is unloaded again.
    EXPECT_FALSE(frmAcceso::instancia().Cargado());
}

// PedirDatos first copies the caller's server and database into the boxes over the first entry,
// then copies the boxes back on Conectar.
TEST_F(LoginForm, WhatTheCallerTakesFromTheForm) {
    escribirBases("EMPRESA1 / SRV01,empresa1,EMPRESA1,454D505245534131,srv01:1433\r\n");
    DialogosGuionados guion;
    DB_Dll d;
    d.gDBName = "EMP";
    d.gServidor = "srv01:1433";
    // The caller's data overwrite the first entry; a typed port reaches the caller unchanged.
    guion.esperarModal([&](QWidget* w) {
        auto* f = qobject_cast<frmAcceso*>(w);
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtServidor")->text(), "srv01:1433");
        EXPECT_EQ(Control<QLineEdit>(*f, "TxtDbName")->text(), "EMP");
        clic(Control<QPushButton>(*f, "bcAceptar"));
    });
    EXPECT_TRUE(frmAcceso::PedirDatos(d));
    EXPECT_EQ(d.gServidor, "srv01:1433");
    EXPECT_EQ(d.gProveedor, "SQLOLEDB");

    // Oracle marks the server once.
    guion.esperarModal([&](QWidget* w) {
        auto* f = qobject_cast<frmAcceso*>(w);
        Control<QComboBox>(*f, "CboPlataformaDB")->setCurrentIndex(1);
        clic(Control<QPushButton>(*f, "bcAceptar"));
    });
    EXPECT_TRUE(frmAcceso::PedirDatos(d));
    // The second platform appends "#" to the server. A server that already ends in "#" is not
    // marked again, as the next call shows.
    EXPECT_EQ(d.gServidor, "srv01:1433#");
    EXPECT_EQ(d.gProveedor, "OraOLEDB.Oracle.1");
    guion.esperarModal([&](QWidget* w) {
        Control<QComboBox>(*w, "CboPlataformaDB")->setCurrentIndex(1);
        clic(Control<QPushButton>(*w, "bcAceptar"));
    });
    EXPECT_TRUE(frmAcceso::PedirDatos(d));
    EXPECT_EQ(d.gServidor, "srv01:1433#");

    // Cancelar, or closing the window, leaves the object's data as they were.
    guion.esperarModal([&](QWidget* w) {
        Control<QLineEdit>(*w, "TxtDbName")->setText("OTRA");
        clic(Control<QPushButton>(*w, "bcCancelar"));
    });
    // Cancel and closing the window both return false and leave gDBName at "EMP", despite the
    // typed "OTRA".
    EXPECT_FALSE(frmAcceso::PedirDatos(d));
    guion.esperarModal([&](QWidget* w) {
        Control<QLineEdit>(*w, "TxtDbName")->setText("OTRA");
        w->close();
    });
    EXPECT_FALSE(frmAcceso::PedirDatos(d));
    EXPECT_EQ(d.gDBName, "EMP");

    // A double click on an entry accepts it at once, with empty user and password.
    CNStuffContable::gUsuarioLogeado = "ADMIN";
    // The double click accepts row 0 at once: database "empresa1", server "SRV01", and an empty
    // logged user.
    guion.esperarModal([&](QWidget* w) { clicEnFila(Control<QListWidget>(*w, "lstBases"), 0, true); });
    EXPECT_TRUE(frmAcceso::PedirDatos(d));
    EXPECT_EQ(d.gDBName, "empresa1");
    EXPECT_EQ(d.gServidor, "SRV01");
    EXPECT_EQ(CNStuffContable::gUsuarioLogeado, "");
}

TEST_F(LoginForm, ShortcutOnTheDesktopAndTheAddressLabel) {
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    // qgetenv gives an empty array both for an unset variable and for an empty one, so an empty
    // XDG_CONFIG_HOME ends up unset after the restore.
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", casa.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", casa.filePath(".config").toLocal8Bit());
    frmAcceso f;
    f.Cargar();
    f.show();
    clic(Control<QPushButton>(f, "CmdLineaComando"));
    const QString acceso = frmAcceso::ArchivoAccesoDirecto();
    // The environment is restored before any expectation, so a failing check cannot leave HOME
    // pointing at the removed folder.
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", xdg);
    if (xdg.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    // The shortcut is written under HOME's Desktop folder, in the desktop-entry format, with Exec
    // quoting the program's path.
    EXPECT_EQ(acceso, casa.filePath("Desktop/indajuste.desktop"));
    QFile archivo(acceso);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(archivo.readAll());
    EXPECT_TRUE(texto.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(texto.contains("\nExec=\"" + programa_.path() + "/indajuste\"\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\nName=indajuste\n"));
    EXPECT_TRUE(f.isVisible());

    QUrl abierta;
    // The system opener is replaced with a recorder, so the click on the address label opens
    // nothing, and it is reset right after.
    maker::gSistemaPC().setAbridor([&](const QUrl& u) {
        abierta = u;
        return true;
    });
    clic(Control<QLabel>(f, "Label8"));
    maker::gSistemaPC().setAbridor({});
    EXPECT_TRUE(abierta.scheme().startsWith("http")) << abierta.toString().toStdString();
    // The opened link is http or https, with the label's text as its host.
    EXPECT_EQ(abierta.host(), Control<QLabel>(f, "Label8")->text());
}
