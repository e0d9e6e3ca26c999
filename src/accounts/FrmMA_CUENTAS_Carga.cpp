// Load and unload, the reset to the waiting state, the fixed lists, the form's recordset, the
// display of one account and the lookup of the current field.
#include "accounts/EnlacesCuentas.h"
#include "accounts/FrmMA_CUENTAS.h"
#include "accounts/ValoresCuenta.h"
#include "data/DB_Dll.h"
#include "outside/ado/Field.h"
#include "outside/ado/Recordset.h"
#include "outside/controls/BarraBotones.h"
#include "outside/controls/BarraEstado.h"
#include "outside/controls/BusquedaCodigo.h"
#include "outside/controls/CajaTexto.h"
#include "outside/controls/TreeView.h"
#include "outside/controls/UtilVex.h"
#include "outside/maker/ArchivoIni.h"
#include "outside/maker/EnlaceControles.h"
#include "outside/maker/Utilidades.h"
#include "outside/runtime/Conversiones.h"
#include "outside/runtime/ManejadorErrores.h"
#include "outside/runtime/Programa.h"
#include "services/CNStuffContable.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using CNStuffContable::Cfg;
using CNStuffContable::gBaseDatos;

namespace {

// Read by Form_Load and written by Form_Unload, under the section named by Cfg("NOMBRE"): whether
// the tree shows and how wide it is.
const char* const kArchivoIni = "QT742p.INI";
const char* const kClaveArbol = "Mostrar Treeview";
const char* const kClaveAnchoArbol = "Ancho Treeview";

// Payment means in list order; positions 9/10 and 3/11 share a code.
const char* const kMediosDePago[] = {"Ninguno",
                                     "Efectivo",
                                     "Cheque",
                                     "Tarjetas de Credito",
                                     "Debitos/Creditos Bancario",
                                     "Documentos varios",
                                     "Retenciones/Percep IVA",
                                     "Retención/Percep Ingresos Brutos",
                                     "Retención/Percep Ganancias",
                                     "Retención/Percep Varias",
                                     "Retención/Percep SUSS",
                                     "Solicitud de crédito"};

// A list position that the list does not hold is ignored.
void Posiciona(QComboBox* lista, int posicion) {
    // Callers pass a stored 1-based number minus one, so a stored 3 selects position 2, while a
    // stored 0 gives -1 and leaves the current choice as it was.
    if (posicion >= 0 && posicion < lista->count()) lista->setCurrentIndex(posicion);
}

}  // namespace

using CuentasValores::EsBlanco;
using CuentasValores::EsVerdadero;

// Over sixty lines: the start-up settings one after another, in the order the window needs them.
QStringList FrmMA_CUENTAS::TablasQueLee() {
    // The list is fixed; MA_CUENTAS here is the same table that Form_Load sets as TablaActual.
    return {"MA_CUENTAS", "SS_MA_CUENTAS", "TA_CCOSTO", "TA_MONEDAS"};
}

// The level digits and positions are read before the sample code is formatted. The ini settings
// are read before LimpiaPantalla and Generar run, and the tree is set from them only after those
// two.
void FrmMA_CUENTAS::Form_Load() {
    auto& util = maker::gUtilidades();
    CNStuffContable::AplicaSkin(this);
    util.PreparaFormulario(this);
    CNStuffContable::AplicaIconoBarras(this);

    TablaActual = "MA_CUENTAS";
    CNStuffContable::LeeDigitosNiveles();
    CNStuffContable::LeePosicionesNiveles();
    // The boxes that hold an account's code show the longest code of these levels whole (levels
    // that cannot format a code leave them as designed: the code's own routines report it).
    vb::SinDetenerse([&] {
        // A code of gDigitosTotal zeros run through FormateaCuenta: with 8 digits, eight zeros
        // with the level separators put in, so the boxes take the width of a full formatted code.
        const QString codigoMasLargo =
            CNStuffContable::FormateaCuenta(QString(CNStuffContable::gDigitosTotal, QLatin1Char('0')));
        for (vb::CajaTexto* caja : {TxtCodigo, txtFields[1], txtFields[3]}) caja->setMuestra(codigoMasLargo);
    });

    BusquedaCodigo1->hide();
    BusquedaCodigo2->hide();

    QString valor;
    // A missing key reads as "False", so by default the tree stays hidden.
    maker::gArchivoIni().Leer(kArchivoIni, Cfg("NOMBRE"), kClaveArbol, "False", valor);
    MostrarArbol = CNStuffContable::ValorLogico(valor.trimmed());
    maker::gArchivoIni().Leer(kArchivoIni, Cfg("NOMBRE"), kClaveAnchoArbol, "0", valor);
    // A missing or unreadable width gives 0, and max turns a negative stored width into 0.
    // Form_Unload writes the width back only when it is above 0.
    anchoArbol_ = std::max(0, int(vb::Val(valor)));

    LimpiaPantalla();
    Generar(TablaActual);

    // The tree follows the setting kept in the ini file.
    Tbar->setValue(6, MostrarArbol ? 1 : 0);
    Treev_Estado(MostrarArbol);
    // Button 7 is visible only while gMuestraCashFlow is set.
    Tbar->Buttons(7)->setVisible(gMuestraCashFlow);

    Label1->setVisible(CNStuffContable::CfgActiva("USA BIENES DE USO"));
    // isHidden reads the flag just set on Label1. isVisible would still be false here, because the
    // form is not on screen yet.
    ChkBdu->setVisible(!Label1->isHidden());

    const int codigo = maker::gEnlaceControles().CampoEnlazado("CODIGO", txtFields);
    // CampoEnlazado returns below 0 when no field is bound to CODIGO, and then nothing is cleared.
    if (codigo >= 0) txtFields[codigo]->clear();

    const bool digito = CNStuffContable::CfgActiva("USADIGITOVERIFICADOR");
    LblDV->setVisible(digito);
    LblTitulo[5]->setVisible(digito);

    // Button 4 shows only with the USACCOSTO setting on. HabilitaCampos also disables it whenever
    // the fields are disabled.
    Tbar->Buttons(4)->setVisible(CNStuffContable::CfgActiva("USACCOSTO"));

    CNStuffContable::CargaComboMonedas(*CmbMoneda);
    // MonedaVentas is a 1-based position: "2" selects list position 1. Without multi-currency, the
    // list keeps the position that CargaComboMonedas left.
    if (CNStuffContable::gUsaMultiMonedas) Posiciona(CmbMoneda, int(vb::Val(Cfg("MonedaVentas"))) - 1);

    // One row is enough to tell whether any cost centre exists; its Codigo becomes CCostoDefecto.
    QString sql = "SELECT TOP 1 * FROM TA_CCOSTO";
    ado::RecordsetPtr rs;
    auto& db = gBaseDatos();
    db.AbrirRecordset(sql, rs, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // With no cost centre, the box is disabled, unchecked and tagged VACIO; otherwise the tag is
    // cleared and the box keeps its state.
    if (rs->Eof()) {
        chkCCostos->setEnabled(false);
        chkCCostos->setChecked(false);
        chkCCostos->setProperty("Tag", "VACIO");
    } else {
        CCostoDefecto = util.TextoCampo(rs->valor("Codigo"));
        chkCCostos->setProperty("Tag", "");
    }
    db.CierraRecordset(rs);

    TituloClientesBonos = Cfg("TituloClientesBonos");
    TituloClientesMutuales = Cfg("TituloClientesMutuales");

    // The chart only shows the till it was started with: it never registers one.
    CNStuffContable::MuestraBarraEstado(*sbStatusBar, "");
    // This runs after the two titles above are read. The CargaComboTitulo call inside
    // LimpiaPantalla ran before they were set.
    CargaComboTitulo();
}

// Once cerrando_ is set, any further call returns at once, without the question and without
// writing the ini file again.
void FrmMA_CUENTAS::Form_Unload(int& Cancel) {
    if (cerrando_) return;
    // Closed by the toolbar, by the window manager or at the program's end, a change is not dropped
    // without the question; "No" keeps the window and the program.
    if (!DejaLaCuentaMostrada(QString())) {
        // Cancel set to 1 tells the caller to keep the window open.
        Cancel = 1;
        return;
    }
    // The program ends with every window: a companion that keeps what its user typed keeps it.
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (ventana != this && ventana->isVisible() && !ventana->close()) {
            Cancel = 1;
            return;
        }
    // Set before the steps below, so an unload re-entered while they run returns at once.
    cerrando_ = true;
    vb::ManejadorErrores h("Unload", maker::gUtilidades().Reportero());
    // Whatever the answer, the program ends with its main window.
    h.paso([&] {
        maker::gArchivoIni().Escribir(kArchivoIni, Cfg("NOMBRE"), kClaveArbol,
                                      MostrarArbol ? "True" : "False");
        if (anchoArbol_ > 0)
            maker::gArchivoIni().Escribir(kArchivoIni, Cfg("NOMBRE"), kClaveAnchoArbol,
                                          QString::number(anchoArbol_));
    }) &&
        h.paso([&] { CNStuffContable::gCuentaActual.clear(); }) && h.paso([&] {
            rsCuentas.reset();
            hide();
            // The global pointer is cleared only when it still points to this form.
            if (gFrmMA_CUENTAS == this) gFrmMA_CUENTAS = nullptr;
        });
    vb::End();
}

// Each step catches only vb::ErrorVB; any other exception leaves the reset part done.
void FrmMA_CUENTAS::LimpiaPantalla() {
    // Every step runs even when an earlier one fails.
    auto paso = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::ErrorVB&) {
        }
    };
    auto& enlace = maker::gEnlaceControles();
    paso([&] {
        // The mode flags and the accepted code are cleared first, so even a reset that fails later
        // leaves no account in edit.
        Nuevo = Borrando = Modificando = false;
        codigoAceptado_.clear();
        CodigoCuenta.clear();
    });
    paso([&] {
        CNStuffContable::LeeDigitosNiveles();
        CNStuffContable::LeePosicionesNiveles();
    });
    paso([&] { enlace.PreparaFormulario(this); });
    paso([&] {
        TxtCodigo->clear();
        txtFields[0]->setMaxLength(150);
        txtFields[1]->setMaxLength(20);
        txtFields[2]->setMaxLength(15);
        txtFields[3]->setMaxLength(15);
        txtFields[4]->setMaxLength(15);
        TxtCodigo->setMaxLength(15);
    });
    paso([&] { CargaCombos(); });
    paso([&] {
        OptTipoCuenta[0]->setChecked(true);
        LblDV->setText("0");
        LblDescRelacionado->clear();
    });
    paso([&] {
        // LimpiaLibros is needed because an exclusive radio group would refuse to uncheck its last
        // choice.
        for (QCheckBox* c : {CHKAjustable, ChkBloqueo, ChkBdu, chkCCostos, ChkVto}) c->setChecked(false);
        LimpiaLibros();
    });
    paso([&] { HabilitaCampos(false); });
    paso([&] { SSTab1->setCurrentIndex(0); });
    paso([&] {
        // Combo1 goes back to its first item only when it shows some text and has items.
        if (!Combo1->currentText().trimmed().isEmpty() && Combo1->count() > 0) Combo1->setCurrentIndex(0);
    });
    paso([&] {
        OptTipoCuenta[0]->setChecked(true);
        CargaComboTitulo();
        TxtCodigo->setFocus();
    });
    // Taken last, these are the texts the reset put on screen; RecuerdaCuentaNueva counts anything
    // typed over them as a change.
    paso([&] { RecuerdaTextosPuestos(); });
}

void FrmMA_CUENTAS::HabilitaCampos(bool habilita) {
    // Marca sets habilitando_ to true for the whole call and restores the previous value on every
    // exit, exceptions included, so a nested call leaves an outer true in place.
    struct Marca {
        bool& b;
        bool antes;
        explicit Marca(bool& m) : b(m), antes(m) { b = true; }
        ~Marca() { b = antes; }
    } marca(habilitando_);
    for (vb::CajaTexto* caja : txtFields) caja->setEnabled(habilita);
    if (habilita) {
        // Each of the five UtilVex1 states takes the opposite value in the other branch.
        UtilVex1->setEstado(0x68030011, false);
        UtilVex1->setEstado(0x68030010, true);
        UtilVex1->setEstado(0x6803000B, true);
        UtilVex1->setEstado(0x6803000A, false);
        UtilVex1->setEstado(0x6803000C, true);
        OptTipoCuenta[0]->setEnabled(true);
        OptTipoCuenta[1]->setEnabled(true);
    } else {
        // Even with every field disabled, txtFields[0] is enabled again right after the loop.
        txtFields[0]->setEnabled(true);
        UtilVex1->setEstado(0x68030011, true);
        UtilVex1->setEstado(0x68030010, false);
        UtilVex1->setEstado(0x6803000B, false);
        UtilVex1->setEstado(0x6803000A, true);
        UtilVex1->setEstado(0x6803000C, false);
        CHKAjustable->setEnabled(false);
        ChkBloqueo->setEnabled(false);
        OptTipoCuenta[0]->setEnabled(false);
        OptTipoCuenta[1]->setEnabled(false);
        Tbar->Buttons(4)->setEnabled(false);
        ChkBdu->setEnabled(false);
        ChkBdu->setChecked(false);
        // The book choice is cleared before its buttons are disabled, so a disabled form shows no
        // book.
        LimpiaLibros();
        for (QRadioButton* o : optLibros) o->setEnabled(false);
    }
    // Tab 1 follows habilita in both branches.
    SSTab1->setTabEnabled(1, habilita);
}

void FrmMA_CUENTAS::CargaCombos() {
    maker::gEnlaceControles().PreparaFormulario(this, maker::EnlaceControles::kModoConfigurar);
    LblDV->setText("0");
    CHKAjustable->setChecked(false);
    CHKAjustable->setEnabled(OptTipoCuenta[0]->isChecked());

    {
        // The blocker keeps clear and the refill from signalling. Moving from -1 to 0 after the
        // blocker ends makes exactly one change signal, for the first item, so its handlers run
        // once.
        const QSignalBlocker bloqueo(CmbIndices);
        CmbIndices->clear();
        // The four entries come from the settings Nombre_Indice1 to Nombre_Indice4, trimmed.
        for (int i = 1; i <= 4; ++i) CmbIndices->addItem(Cfg(QString("Nombre_Indice%1").arg(i)).trimmed());
        CmbIndices->setCurrentIndex(-1);
    }
    CmbIndices->setCurrentIndex(0);
    {
        const QSignalBlocker bloqueo(CmbMP);
        CmbMP->clear();
        for (const char* texto : kMediosDePago) CmbMP->addItem(QString::fromUtf8(texto));
        CmbMP->setCurrentIndex(-1);
    }
    // As with the index list: the one change signal after the refill is for position 0, "Ninguno".
    CmbMP->setCurrentIndex(0);

    ChkCyB->setChecked(false);
    chkCCostos->setChecked(false);
    // No other account's personalised values.
    VaciaPersonalizados();
}

// The argument is not used; the query is built from TablaActual.
void FrmMA_CUENTAS::Generar(const QString& tabla) {
    (void)tabla;
    vb::ManejadorErrores h("Generar", maker::gUtilidades().Reportero());
    if (!h.paso([&] {
            CNStuffContable::LeeDigitosNiveles();
            CNStuffContable::LeePosicionesNiveles();
        }))
        return;
    // Built from the form's own table, the value every caller passes.
    QString sql = "SELECT  top 1 * FROM " + TablaActual + " WHERE TITULO = 0";
    h.paso([&] {
        auto& db = gBaseDatos();
        // rsCuentas ends up with at most one row, an account with TITULO 0, opened dynamic and
        // optimistic. A failed open is reported by the handler and nothing after it runs.
        db.AbrirRecordset(sql, rsCuentas, db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
}

void FrmMA_CUENTAS::AsignarDatos() {
    auto& util = maker::gUtilidades();
    // No current row: leave quietly.
    vb::ManejadorErrores h("AsignarDatos", [&util](const vb::ErrorVB& e, const QString& rutina) {
        // The handler returns 0 for 3021 and otherwise returns whatever answer TrataError gives.
        if (e.Number == 3021) return 0;
        int respuesta = 0;
        util.TrataError(e, rutina, respuesta);
        return respuesta;
    });
    // Set before any step runs, so even a load that fails leaves the form in modify mode.
    Modificando = true;
    // Each step returns false after a failure and the && skips the rest. RecuerdaCuentaMostrada is
    // reached only when every earlier step succeeded.
    if (AsignaCamposYTipo(h) && AsignaMedioDePago(h) && AsignaOpcionesCuenta(h) && AsignaNodoYVencimiento(h))
        h.paso([&] { AsignarPersonalizados(MSFlexGrid1, rsCuentas); }) &&
            h.paso([&] { RecuerdaCuentaMostrada(); });
}

bool FrmMA_CUENTAS::AsignaCamposYTipo(vb::ManejadorErrores& h) {
    auto& util = maker::gUtilidades();
    auto campo = [this](const char* nombre) { return rsCuentas->valor(QString::fromLatin1(nombre)); };
    if (!h.paso([&] {
            // With no recordset, raising 3021 sends the step to the handler's quiet branch.
            if (!rsCuentas) vb::Raise(3021);
            for (vb::CajaTexto* caja : txtFields) {
                const QVariant v = rsCuentas->valor(caja->DataField);
                // Only the CODIGO field is formatted with the level separators; every other field
                // shows the stored text as it is.
                if (caja->DataField.compare("CODIGO", Qt::CaseInsensitive) == 0)
                    caja->setText(CNStuffContable::FormateaCuenta(util.TextoCampo(v).trimmed()));
                else
                    caja->setText(util.TextoCampo(v));
            }
            // TxtCodigo copies txtFields[1] as it was just filled.
            TxtCodigo->setText(txtFields[1]->text());
        }))
        return false;
    if (!h.paso([&] {
            // A title account clears the check digit and leaves the cost-centre box untouched. A
            // detail account shows dv and checks the box only when usaccostoS is non-blank and
            // true.
            if (EsVerdadero(campo("TITULO"))) {
                OptTipoCuenta[1]->setChecked(true);
                LblDV->clear();
            } else {
                OptTipoCuenta[0]->setChecked(true);
                LblDV->setText(util.TextoCampo(campo("dv")));
                const QVariant cc = campo("usaccostoS");
                chkCCostos->setChecked(!EsBlanco(cc) && EsVerdadero(cc));
            }
        }))
        return false;
    return h.paso([&] {
        if (EsVerdadero(campo("AJUSTE"))) {
            CHKAjustable->setChecked(true);
            CmbIndices->setVisible(true);
            // INDICE is 1-based: a stored 2 selects list position 1.
            Posiciona(CmbIndices, int(vb::Val(util.TextoCampo(campo("INDICE")))) - 1);
        } else {
            CHKAjustable->setChecked(false);
            CmbIndices->setVisible(false);
            Posiciona(CmbIndices, 0);
        }
    });
}

bool FrmMA_CUENTAS::AsignaMedioDePago(vb::ManejadorErrores& h) {
    auto& util = maker::gUtilidades();
    auto campo = [this](const char* nombre) { return rsCuentas->valor(QString::fromLatin1(nombre)); };
    if (!h.paso([&] {
            CmbMP->setEnabled(true);
            const QString medio = util.TextoCampo(campo("MedioDePago")).trimmed().toUpper();
            // Positions follow this list shifted by one, so "CH" at index 1 selects position 2,
            // "Cheque". TJ and RO are handled above, and positions 10 and 11 are reached only
            // through them.
            const QStringList codigos{"EF", "CH", "TJ", "DB", "DC", "RI", "RB", "RG", "RO"};
            if (medio == "TJ") {
                CmbMP->setCurrentIndex(3);
                chkTarjeta->setChecked(false);
                const QVariant t = campo("nopidedatostarjeta");
                if (!EsBlanco(t) && EsVerdadero(t)) chkTarjeta->setChecked(true);
                const QString solicitud = Cfg("CtaSolicitudCredito").trimmed();
                // A card account whose code equals the CtaSolicitudCredito setting shows position
                // 11 instead of 3.
                if (solicitud.compare(util.TextoCampo(campo("codigo")).trimmed(), Qt::CaseInsensitive) == 0)
                    CmbMP->setCurrentIndex(11);
            } else if (medio == "RO") {
                CmbMP->setCurrentIndex(9);
                QString codigo = TxtCodigo->text();
                codigo.remove('-');
                // The setting key is the code without dashes: a code 1-01-003 reads
                // CTA_RET_OTRA_101003, and "SU" there selects position 10 instead of 9.
                if (Cfg("CTA_RET_OTRA_" + codigo.trimmed()).trimmed().compare("SU", Qt::CaseInsensitive) == 0)
                    CmbMP->setCurrentIndex(10);
            } else if (codigos.contains(medio)) {
                CmbMP->setCurrentIndex(int(codigos.indexOf(medio)) + 1);
            } else {
                CmbMP->setCurrentIndex(0);
            }
        }))
        return false;
    return h.paso([&] {
        // No payment means hides the currency; with one, the list's visibility is left as it was.
        if (CmbMP->currentIndex() == 0) CmbMoneda->setVisible(false);
    });
}

bool FrmMA_CUENTAS::AsignaOpcionesCuenta(vb::ManejadorErrores& h) {
    auto& util = maker::gUtilidades();
    auto campo = [this](const char* nombre) { return rsCuentas->valor(QString::fromLatin1(nombre)); };
    if (!h.paso([&] {
            ChkBloqueo->setChecked(EsVerdadero(campo("BLOQUEO")));
            ChkCyB->setChecked(EsVerdadero(campo("CajayBanco")));
            // Compras wins over ventas. With neither true and both non-null, the first choice is
            // checked; a null in either leaves the group as the reset left it.
            if (EsVerdadero(campo("libro_iva_compras")))
                optLibros[1]->setChecked(true);
            else if (EsVerdadero(campo("libro_iva_ventas")))
                optLibros[2]->setChecked(true);
            else if (!campo("libro_iva_compras").isNull() && !campo("libro_iva_ventas").isNull())
                optLibros[0]->setChecked(true);
            ChkBdu->setChecked(EsVerdadero(campo("BIENES")));
        }))
        return false;
    if (!h.paso([&] {
            if (!CNStuffContable::gUsaMultiMonedas) CmbMoneda->setVisible(false);
            // Hidden too (no payment means), the list holds the stored currency: a payment means
            // chosen next shows it, and a save writes what it shows.
            const QVariant moneda = campo("Moneda");
            // Moneda is 1-based like MonedaVentas; a blank value selects position 0.
            if (!EsBlanco(moneda))
                Posiciona(CmbMoneda, int(vb::Val(util.TextoCampo(moneda))) - 1);
            else
                Posiciona(CmbMoneda, 0);
        }))
        return false;
    return h.paso([&] {
        const QString relacionada = util.TextoCampo(campo("CuentaPrincipal")).trimmed();
        // The related account's description is read from ma_cuentas by its code; an empty code
        // clears the label.
        if (!relacionada.isEmpty())
            LblDescRelacionado->setText(
                util.TextoCampo(gBaseDatos().DatosTabla("ma_cuentas", relacionada, "Descripcion", "Codigo")));
        else
            LblDescRelacionado->clear();
    });
}

bool FrmMA_CUENTAS::AsignaNodoYVencimiento(vb::ManejadorErrores& h) {
    auto& util = maker::gUtilidades();
    auto campo = [this](const char* nombre) { return rsCuentas->valor(QString::fromLatin1(nombre)); };
    if (!h.paso([&] {
            // Keys are unique: the node of the key, when there is one.
            TreeV->Selecciona("A" + util.TextoCampo(campo("Codigo")));
        }))
        return false;
    return h.paso([&] {
        ChkVto->setChecked(false);
        const QVariant vto = campo("PideVencimiento");
        // A blank PideVencimiento leaves the box unchecked.
        if (!EsBlanco(vto)) ChkVto->setChecked(EsVerdadero(vto));
    });
}

void FrmMA_CUENTAS::Consultar() {
    BusquedaCodigo1->hide();
    BusquedaCodigo2->hide();
    // A current field outside txtFields opens no lookup.
    if (CampoActual < 0 || CampoActual >= txtFields.size()) return;
    vb::CajaTexto* caja = txtFields[CampoActual];
    // The field's Tag names the table to look up; an empty Tag means the field has no lookup.
    const QString tabla = caja->Tag.trimmed();
    if (tabla.isEmpty()) return;
    const QString elegido = EnlacesCuentas::ConsultaTabla(tabla).trimmed();
    // A cancelled lookup leaves the field as it was.
    if (elegido.isEmpty()) return;
    auto& enlace = maker::gEnlaceControles();
    // A chosen account goes to the CuentaPrincipal field when the current field is bound to it,
    // and otherwise to the Codigo field. The current field is then validated in both cases.
    if (tabla.compare("MA_CUENTAS", Qt::CaseInsensitive) == 0) {
        const bool relacionada = caja->DataField.compare("CuentaPrincipal", Qt::CaseInsensitive) == 0;
        const int destino = enlace.CampoEnlazado(relacionada ? "CuentaPrincipal" : "Codigo", txtFields);
        if (destino >= 0) txtFields[destino]->setText(elegido);
        Campo_Valida(CampoActual, txtFields[CampoActual]);
    } else {
        // For any other table, the chosen value goes to the field bound to the same column as the
        // current one.
        const int destino = enlace.CampoEnlazado(caja->DataField, txtFields);
        if (destino >= 0) txtFields[destino]->setText(elegido);
    }
}

void FrmMA_CUENTAS::LimpiaLibros() {
    // An exclusive group keeps its choice: it lets go of it only for the reset.
    grupoLibros_->setExclusive(false);
    for (QRadioButton* o : optLibros) {
        // Blocked, so unchecking a button sends no toggled signal to its handlers.
        const QSignalBlocker bloqueo(o);
        o->setChecked(false);
    }
    // Exclusive again, so the next choice behaves as one choice among the group.
    grupoLibros_->setExclusive(true);
}
