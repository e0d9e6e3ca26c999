// Three programs on one company file, as two users and an outside tool meet on it: each program's
// locks hold whatever the others open, read and close, so no change is lost without a word and no
// user who is not an administrator undoes a confidential mark.
#include "accounts/CuentasDePrueba.h"
#include "accounts/OtroPlan.h"
#include "outside/ado/BaseTemporal.h"
#include "outside/controls/CajaTexto.h"
#include "outside/runtime/Dialogos.h"
#include "support/ArchivoEnDisco.h"
#include "support/Control.h"
#include "support/ProgramaAjeno.h"

#include <gtest/gtest.h>

namespace {

// An outside program opens, reads and closes the company file; it finds it whole, without a
// journal left beside it.
void OtroProgramaLee(CuentasDePrueba& c) {
    const VistoDeAfuera visto = MiraDesdeOtroPrograma(c.base().ruta());
    ASSERT_TRUE(visto.corrio);
    EXPECT_EQ(BaseTemporal::LeerDe(visto.copia, "PRAGMA integrity_check"), QVariant("ok"));
}

}  // namespace

// Chart A has the account loaded; an outside program reads the file; chart C starts and loads it
// too; both change its description. A saves, the outside program reads again, C saves over its
// stale view: C is refused with a word and A's text and audit row stay.
TEST(ThreePrograms, ASecondChartSavingOverAStaleViewIsRefusedWhateverAnOutsideProgramReads) {
    CuentasDePrueba c;
    c.Iniciar();
    c.EscribirCodigo("11010100201");
    ASSERT_TRUE(c.f().CuentaGuardada());
    OtroProgramaLee(c);
    OtroUsuario b(c);
    {
        OtroUsuario::Turno turno(b);
        b.Teclear(Control<vb::CajaTexto>(b.f(), "TxtCodigo"), "11010100201");
        ASSERT_TRUE(b.f().CuentaGuardada());
        b.Teclear(Control<vb::CajaTexto>(b.f(), "txtFields", 0), "FONDO FIJO DE C");
    }
    c.EscribirCampo(0, "FONDO FIJO DE A");
    c.Boton("GRABAR");
    ASSERT_FALSE(c.f().Rechazo());
    OtroProgramaLee(c);
    {
        OtroUsuario::Turno turno(b);
        c.guion().esperarMsgBox(vb::vbOK);
        b.Grabar();
        EXPECT_TRUE(b.f().Rechazo());
        EXPECT_EQ(Control<vb::CajaTexto>(b.f(), "txtFields", 0)->text(), "FONDO FIJO DE C");
    }
    ASSERT_FALSE(c.guion().preguntas().isEmpty());
    const Pregunta aviso = c.guion().preguntas().last();
    EXPECT_EQ(aviso.titulo, "Aviso al operador");
    EXPECT_TRUE(aviso.texto.startsWith("Otro usuario") && aviso.texto.contains("11010100201"))
        << aviso.texto.toStdString();
    EXPECT_EQ(c.Guardado("11010100201", "DESCRIPCION"), "FONDO FIJO DE A");
    EXPECT_EQ(
        c.Filas("SELECT * FROM MV_CPTEACCIONES WHERE SYSTEMUSER LIKE '11010100201 %' AND Tipo_accion = 'M'"),
        1);
    OtroProgramaLee(c);
    EXPECT_EQ(DiariosJunto(c.base().ruta()), QStringList());
}

// OPERADOR has an account loaded; an outside program reads the file; the account is marked
// confidential; OPERADOR changes its description and saves: refused as a missing account, the
// mark and the description stay.
TEST(ThreePrograms, AnOperatorNeverUndoesAConfidentialMarkMadeWhileAnOutsideProgramRead) {
    CuentasDePrueba c({}, "OPERADOR");
    c.Iniciar();
    c.EscribirCodigo("51010100103");
    ASSERT_TRUE(c.f().CuentaGuardada());
    const QString descripcion = c.Guardado("51010100103", "DESCRIPCION");
    OtroProgramaLee(c);
    c.base().ejecutar("UPDATE MA_CUENTAS SET CONFIDENCIAL = 1 WHERE CODIGO = '51010100103'");
    c.EscribirCampo(0, descripcion + " X");
    c.guion().esperarMsgBox(vb::vbOK);
    c.Tecla(Qt::Key_F4);
    EXPECT_TRUE(c.f().Rechazo());
    EXPECT_EQ(c.Guardado("51010100103", "CONFIDENCIAL"), "1");
    EXPECT_EQ(c.Guardado("51010100103", "DESCRIPCION"), descripcion);
    OtroProgramaLee(c);
}
