// Loading an account's distribution for the unit chosen, writing it back in one transaction and
// then telling the group, and the check of the percentages' sum.
#include "account_extras/Frmta_asigccosto.h"

#include "account_extras/AlcanceCuenta.h"

#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/LecturasVigiladas.h"
#include "outside/ado/Connection.h"
#include "outside/ado/TextoSql.h"
#include "outside/ado/Transaccion.h"
#include "outside/controls/CajaTexto.h"
#include "outside/controls/FlexGrid.h"
#include "outside/maker/Utilidades.h"
#include "outside/runtime/Conversiones.h"
#include "outside/runtime/Dialogos.h"
#include "outside/runtime/ErrorVB.h"
#include "outside/runtime/ManejadorErrores.h"
#include "services/CNStuffContable.h"
#include "services/ModGruposEmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <cmath>
#include <optional>

namespace {

// Sizes the text to `ancho` through the shared utility's AjustaLargo. FijaFila keeps each field of
// a row at its own width this way: 4 for the cost centre, 50 for the description and 6 for the
// percentage.
QString Fijo(const QString& texto, int ancho) {
    return maker::gUtilidades().AjustaLargo(texto, ancho);
}

// The leading number of a percentage text; an empty text is 0.
double Numero(const QString& texto) {
    // Trims first so that spaces around the text never reach ValorDoble.
    return maker::gUtilidades().ValorDoble(texto.trimmed());
}

}  // namespace

// Grows Filas_ first, so a row past the end (for example row 5 of a three-row list) is created
// empty before it is overwritten.
void Frmta_asigccosto::FijaFila(int fila, const FilaDistribucion& f) {
    AseguraFilas(fila);
    Filas_[fila] = {Fijo(f.CCosto, 4), Fijo(f.Descripcion, 50), Fijo(f.Porcentaje, 6)};
}

// Appends empty rows until index n exists; with size 1 and n = 3 it appends three rows. Row 0 is
// the empty entry that every load starts from, and the data rows begin at 1.
void Frmta_asigccosto::AseguraFilas(int n) {
    while (Filas_.size() <= n) Filas_.append(FilaDistribucion{});
}

// Returns at once while a save is running, so the account check made during a save never reloads
// the grid over the rows being written.
void Frmta_asigccosto::CargaDistribucion(const QString&) {
    if (Grabando) return;
    maker::Utilidades& u = maker::gUtilidades();
    DB_Dll& db = CNStuffContable::gBaseDatos();
    vb::ManejadorErrores h("Generar", u.Reportero());

    // The remembered state is dropped before anything is read, so a load that fails part way
    // leaves no stale snapshot for SinCambiosAjenos or CambiosSinGuardar to compare against.
    generalMostrada_.Olvida();
    unidadMostrada_.Olvida();
    escritoMostrado_.reset();
    // An account the user may not see shows no distribution, as one that does not exist.
    if (!cuenta_.Toma(txtCuenta[0]->text())) {
        // An account that cannot be taken leaves one empty row and a fresh grid, in the same state
        // as a new distribution.
        Filas_ = {FilaDistribucion{}};
        MsFlex_Inicializa();
        Nuevo = true;
        Modificando = Borrando = false;
        return;
    }
    const QString cuenta = ado::DuplicaApostrofes(cuenta_.Codigo());
    // Index 0, or -1 when nothing is chosen, means the general distribution in TablaActual; any
    // other unit reads MA_CUENTASCCOSTO_UNEG filtered by that unit.
    const bool general = CmbUnegocio->currentIndex() <= 0;
    QString sql = general
                      ? "SELECT * FROM " + TablaActual + " WHERE CODIGO = '" + cuenta + "'  ORDER BY CCOSTO"
                      : "SELECT * FROM MA_CUENTASCCOSTO_UNEG WHERE CODIGO = '" + cuenta + "' AND UNEGOCIO='" +
                            ado::DuplicaApostrofes(UnidadActual()) + "' ORDER BY CCOSTO";
    // Each step runs inside h.paso; when a step reports an error, the load stops where it is.
    if (!h.paso([&] { db.AbrirRecordset(sql, mRs, db.gCnn, 2, 3, -1, true); })) return;
    if (!h.paso([&] {
            Filas_ = {FilaDistribucion{}};
            MsFlex_Inicializa();
        }))
        return;
    bool vacio = false;
    // Both Bof and Eof at once means the query returned no rows.
    if (!h.paso([&] { vacio = mRs->Bof() && mRs->Eof(); })) return;
    if (vacio) {
        Nuevo = true;
        Modificando = Borrando = false;
        // An empty result is remembered as well, so a later save knows that no rows were stored
        // when the user began.
        h.paso([&] { RecuerdaMostrada(general, {}); });
        return;
    }
    Nuevo = false;
    Modificando = true;
    Borrando = false;
    if (!h.paso([&] {
            mRs->MoveLast();
            mRs->MoveFirst();
        }))
        return;
    // The two flags are read only from the general table; for a unit the checkboxes keep whatever
    // state they had.
    if (general && !h.paso([&] {
            // A flag never set (Null) reads as unticked.
            auto marca = [&](const char* campo) {
                const QString t = u.TextoCampo(mRs->valor(campo));
                return !t.trimmed().isEmpty() && CNStuffContable::ValorLogico(t);
            };
            ChkPideConf->setChecked(marca("pideconfirmacion"));
            ChkVariable->setChecked(marca("variableporud"));
        }))
        return;
    QList<GrabacionOptimista::Fila> leidas;
    // A failure while the rows are read returns before any snapshot is taken, so nothing half-read
    // is treated as what was shown.
    if (!LeeFilas(h, leidas)) return;
    FGCCosto->setRow(1);
    FGCCosto->setCol(1);
    // The snapshot is taken after the grid is filled, so AEscribir reflects exactly what the user
    // sees.
    h.paso([&] { RecuerdaMostrada(general, leidas); });
}

// Walks the recordset from its current row to Eof, filling grid rows 1, 2 and so on. Each row gets
// its cost centre, a description looked up in TA_CCOSTO and its percentage, and each record's
// fields are copied by name into `leidas` for the optimistic check. It returns false as soon as a
// step fails, and true at the end.
bool Frmta_asigccosto::LeeFilas(vb::ManejadorErrores& h, QList<GrabacionOptimista::Fila>& leidas) {
    maker::Utilidades& u = maker::gUtilidades();
    DB_Dll& db = CNStuffContable::gBaseDatos();
    FilaActual = 1;
    while (true) {
        bool fin = false;
        if (!h.paso([&] { fin = mRs->Eof(); })) return false;
        if (fin) return true;
        const bool sigue = h.paso([&] {
            const QString codigo = u.TextoCampo(mRs->valor("CCosto"));
            const QString desc =
                db.DatosTabla("TA_CCOSTO", codigo, "DESCRIPCION", "CODIGO", 8, QString(), true, false)
                    .toString();
            FijaFila(FilaActual, {codigo, desc, u.TextoCampo(mRs->valor("Porcentaje"))});
            MuestraFila(FilaActual);
            GrabacionOptimista::Fila leida;
            ado::Fields& campos = mRs->fields();
            for (int i = 0; i < campos.Count(); ++i)
                leida.insert(campos.Item(i).Name(), campos.Item(i).Value());
            leidas << leida;
        });
        if (!sigue) return false;
        if (!h.paso([&] { mRs->MoveNext(); })) return false;
        ++FilaActual;
    }
}

// Each non-blank percentage is rounded to the nearest whole number before it is added. For
// example, 60.4 and 40.4 count as 60 and 40, a total of 100, which is accepted. `correcto` is only
// ever set to true, so the caller must start it at false. `mensaje` is left untouched when the
// total is in range.
void Frmta_asigccosto::ValidaSumaPorcentajes(QString& mensaje, bool& correcto) {
    double total = 0;
    for (const FilaDistribucion& f : Filas_)
        if (!f.Porcentaje.trimmed().isEmpty()) total += std::nearbyint(Numero(f.Porcentaje));
    if (total > 100 || total < 0)
        mensaje = "La suma de los porcentajes debe estar entre 0 y 100";
    else
        correcto = true;
}

// What the steps of one save share: the account and unit saved, the open transaction, the group
// notices gathered for after the commit, and the column being written for the conversion message.
struct Frmta_asigccosto::Guardado {
    // One notice for the group: the table, the operation and up to three quoted key values.
    struct Aviso {
        QString tabla;
        ModGruposEmp::OperacionGrupo operacion;
        QStringList claves;
    };
    // The account and unit are taken once, when the save starts, so every step writes and checks
    // the same keys even if the controls change.
    QString cuenta;
    QString unidad;
    QList<Aviso> avisos;
    // Empty before the transaction begins and after a failure resets it; ErrorAlGuardar tests it
    // to recognise a lost connection.
    std::optional<ado::Transaccion> transaccion;
    // Set before each field is written and cleared before Update, so a conversion error can name
    // the column that caused it.
    QString campoActual;
};

// Describes one stored distribution for the optimistic check: the table, a filter on the account,
// and also on the unit when `unidad` is not empty, the key column CCOSTO, a query on the account,
// labels for the compared columns, and how to name a row in messages.
GrabacionOptimista Frmta_asigccosto::Distribucion(const QString& tabla, const QString& unidad) const {
    const QString cuenta = ado::LiteralTexto(cuenta_.Codigo());
    return GrabacionOptimista(
        {"la cuenta " + cuenta_.Codigo(),
         tabla,
         "CODIGO = " + cuenta +
             (unidad.isEmpty() ? QString() : " AND UNEGOCIO = " + ado::LiteralTexto(unidad)),
         {"CCOSTO"},
         {},
         // The account itself, through the user's own view of the chart.
         "SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO = " + cuenta,
         {{"PORCENTAJE", "Porcentaje"},
          {"PIDECONFIRMACION", "No pedir confirmacion de porcentajes"},
          {"VARIABLEPORUD", "Porcentaje Variable segun Unidad de Negocio"}},
         [](const QString& centro) { return "el centro de costos " + centro; }});
}

// Builds the comparable form of what a save would write: the two flags first, then one
// "centre=percentage" entry per non-blank row from 1 on. For example, a row with "001" and "25.50"
// becomes "001=25.5". The list keeps row order, so moving a centre to another row counts as a
// change.
QStringList Frmta_asigccosto::AEscribir() const {
    QStringList r{QString("PIDECONFIRMACION=%1").arg(ChkPideConf->isChecked()),
                  QString("VARIABLEPORUD=%1").arg(ChkVariable->isChecked())};
    for (int i = 1; i < Filas_.size(); ++i)
        if (!Filas_[i].CCosto.trimmed().isEmpty())
            r << Filas_[i].CCosto.trimmed() + "=" + QString::number(Numero(Filas_[i].Porcentaje), 'g', 15);
    return r;
}

// Reports false when nothing was remembered or no account is loaded, so an empty form never asks
// the user to confirm.
bool Frmta_asigccosto::CambiosSinGuardar() const {
    return escritoMostrado_ && cuenta_.Cargada() && AEscribir() != *escritoMostrado_;
}

// Asks only when something changed. "No" keeps the distribution shown; "Yes" drops the snapshot,
// so the same changes are not questioned again.
bool Frmta_asigccosto::DejaLoMostrado() {
    if (!CambiosSinGuardar()) return true;
    if (vb::MsgBox("¿Está seguro de abandonar la carga de datos?",
                   vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, "Atención!!!") != vb::vbYes)
        return false;
    escritoMostrado_.reset();
    return true;
}

// Records what was shown and under which "account|unit" key it was shown. The table just read
// remembers its rows through RecuerdaFilas; the other table remembers its stored state through
// RecuerdaGuardado.
void Frmta_asigccosto::RecuerdaMostrada(bool general, const QList<GrabacionOptimista::Fila>& leidas) {
    escritoMostrado_ = AEscribir();
    unidadMostradaIndice_ = CmbUnegocio->currentIndex();
    mostradaPara_ = cuenta_.Codigo() + "|" + UnidadActual();
    generalMostrada_ = Distribucion("MA_CUENTASCCOSTO");
    unidadMostrada_ = Distribucion("MA_CUENTASCCOSTO_UNEG", UnidadActual());
    if (general) {
        generalMostrada_.RecuerdaFilas(leidas);
        unidadMostrada_.RecuerdaGuardado();
    } else {
        unidadMostrada_.RecuerdaFilas(leidas);
        generalMostrada_.RecuerdaGuardado();
    }
}

bool Frmta_asigccosto::SinCambiosAjenos(Guardado& g, vb::ManejadorErrores& h) {
    // Nothing remembered for this unit: the rows as stored now are what the save writes over.
    if (!generalMostrada_.Recordado() || !unidadMostrada_.Recordado() ||
        mostradaPara_ != g.cuenta + "|" + g.unidad) {
        if (!h.paso([&] {
                generalMostrada_ = Distribucion("MA_CUENTASCCOSTO");
                unidadMostrada_ = Distribucion("MA_CUENTASCCOSTO_UNEG", g.unidad);
                generalMostrada_.RecuerdaGuardado();
                unidadMostrada_.RecuerdaGuardado();
            }))
            return false;
    }
    // The general rows are compared on the percentage and both flags; the unit rows are compared
    // only on the percentage.
    GrabacionOptimista::Veredicto general, unidad;
    if (!h.paso([&] {
            general = generalMostrada_.Comprueba({"PORCENTAJE", "PIDECONFIRMACION", "VARIABLEPORUD"});
        }))
        return false;
    // A delete takes only the general rows.
    if (!Borrando && !h.paso([&] { unidad = unidadMostrada_.Comprueba({"PORCENTAJE"}); })) return false;
    // The save goes on only when both tables are as they were shown.
    if (general.ok() && unidad.ok()) return true;
    general.baja = unidad.baja = Borrando;
    // The transaction is dropped before any message is shown to the user.
    g.transaccion.reset();
    const bool cambiado = general.estado == GrabacionOptimista::Estado::Cambiado ||
                          unidad.estado == GrabacionOptimista::Estado::Cambiado;
    QString despues = "La distribución que usted escribió sigue en pantalla";
    // Accepting the stored state makes the next save write over the other user's change on
    // purpose. When the general rows were deleted meanwhile, nothing is accepted and the user is
    // only told.
    if (cambiado && general.estado != GrabacionOptimista::Estado::Borrado) {
        // What is stored now is what the next try writes over, knowingly.
        generalMostrada_.AceptaGuardado();
        unidadMostrada_.AceptaGuardado();
        despues += Borrando ? ": presione Borrar otra vez para borrarla."
                            : ": presione Grabar otra vez para guardarla.";
    } else {
        despues += ".";
    }
    (general.ok() ? unidadMostrada_ : generalMostrada_).Avisa(general.ok() ? unidad : general, despues);
    return false;
}

void Frmta_asigccosto::Actualizar_Datos() {
    // The local deletes and inserts of one save are one transaction; the group hears of them
    // only once they are committed, one row at a time by the table's own keys.
    Guardado g{cuenta_.Codigo(), UnidadActual(), {}, {}, {}};
    // Every error raised in a step goes through ErrorAlGuardar, which decides between retrying and
    // stopping.
    vb::ManejadorErrores h("Actualizar_Datos", [&](const vb::ErrorVB& e, const QString& rutina) {
        return ErrorAlGuardar(g, e, rutina);
    });
    HuboError = false;
    // The default table is restored on every save, since EscribeFilas changes it as it moves
    // between tables.
    TablaActual = "MA_CUENTASCCOSTO";
    // Nothing is written for an account the user may not see; he is told it is missing.
    if (!cuenta_.Escribible()) {
        HuboError = true;
        Aviso("La cuenta es inexistente");
        return;
    }
    // A check the operator gave up, told once, leaves the save without its answer.
    if (LecturasVigiladas::Abandonada()) {
        HuboError = true;
        return;
    }
    // The distribution shown, as it was shown: nothing to rewrite, nor to copy to the group.
    if (!Borrando && escritoMostrado_ && mostradaPara_ == g.cuenta + "|" + g.unidad && !CambiosSinGuardar())
        return;
    const bool bien = ReescribeTablas(g, h);
    // TerminaGuardado runs whether or not the save succeeded, so TablaActual is always restored.
    TerminaGuardado(g, bien);
    if (!bien) return;
    // The notices go out in the order they were queued: the general delete, the general inserts,
    // then the unit delete and the unit inserts. Missing keys arrive as empty strings.
    for (const Guardado::Aviso& a : g.avisos) {
        const QStringList& c = a.claves;
        ModGruposEmp::ActualizaGEmpresas(a.tabla, a.operacion, c.value(0), c.value(1), c.value(2));
    }
}

// The order is: begin the transaction, check for changes by others, delete and rewrite the general
// rows, then delete and rewrite only this unit's rows, then commit. The check runs inside the
// transaction, so it and the writes see the same data.
bool Frmta_asigccosto::ReescribeTablas(Guardado& g, vb::ManejadorErrores& h) {
    DB_Dll& db = CNStuffContable::gBaseDatos();
    const QString cuenta = ado::LiteralTexto(g.cuenta);
    if (!h.paso([&] { g.transaccion.emplace(db.gCnn); })) return false;
    if (!SinCambiosAjenos(g, h)) return false;
    if (!h.paso([&] { BorraFilas("DELETE MA_CUENTASCCOSTO where CODIGO = " + cuenta); })) return false;
    // The notice is only queued here; it is sent after the commit.
    g.avisos.append({"MA_CUENTASCCOSTO", ModGruposEmp::OperacionGrupo(3), {cuenta}});
    // A delete clears only the general table; the unit rows stay as they are.
    if (!Borrando) {
        if (!h.paso([&] { EscribeFilas(g, "MA_CUENTASCCOSTO"); })) return false;
        TablaActual = "MA_CUENTASCCOSTO_UNEG";
        if (!h.paso([&] {
                BorraFilas("DELETE MA_CUENTASCCOSTO_UNEG where CODIGO = " + cuenta +
                           " AND UNEGOCIO = " + db.SQLValue(g.unidad, "'").toString());
            }))
            return false;
        g.avisos.append({"MA_CUENTASCCOSTO_UNEG",
                         ModGruposEmp::OperacionGrupo(3),
                         {cuenta, QString(), ado::LiteralTexto(g.unidad)}});
        if (!h.paso([&] { EscribeFilas(g, "MA_CUENTASCCOSTO_UNEG"); })) return false;
    }
    // The commit is the last step, and its success is what the method returns.
    return h.paso([&] { g.transaccion->Confirmar(); });
}

// Opens a one-row recordset on the table only to get an updatable cursor for AddNew. Every
// non-blank row from 1 on becomes a record, followed by a notice keyed by the quoted account and
// centre, plus the unit for the unit table.
void Frmta_asigccosto::EscribeFilas(Guardado& g, const QString& tabla) {
    DB_Dll& db = CNStuffContable::gBaseDatos();
    TablaActual = tabla;
    db.CierraRecordset(mRs);
    QString sql = "SELECT TOP 1 * FROM " + tabla;
    db.AbrirRecordset(sql, mRs, nullptr, 2, 3, -1, true);
    // Raises an error when the recordset did not open, so the caller's h.paso fails instead of
    // writing into nothing.
    if (!mRs || mRs->State() != ado::adStateOpen) vb::Raise(3704, "No se pudo abrir " + tabla);
    const bool porUnidad = tabla == "MA_CUENTASCCOSTO_UNEG";
    const auto fija = [&](const char* campo, const QVariant& valor) {
        g.campoActual = campo;
        mRs->fields().Item(campo).setValue(valor);
    };
    for (int i = 1; i < Filas_.size(); ++i) {
        const FilaDistribucion& f = Filas_[i];
        if (f.CCosto.trimmed().isEmpty()) continue;
        mRs->AddNew();
        fija("CCOSTO", f.CCosto.trimmed());
        fija("CODIGO", g.cuenta);
        // The percentage goes in as a number taken from the text; a blank text is stored as 0.
        fija("PORCENTAJE", Numero(f.Porcentaje));
        if (porUnidad) {
            fija("UNEGOCIO", g.unidad);
        } else {
            fija("FECHAHORA_MODIFICACION", vb::Now());
            // Only general rows carry the timestamp and the two flags, stored as 1 or 0.
            fija("PideConfirmacion", ChkPideConf->isChecked() ? 1 : 0);
            fija("VariablePorUD", ChkVariable->isChecked() ? 1 : 0);
        }
        g.campoActual.clear();
        mRs->Update();
        const QString cuenta = ado::LiteralTexto(g.cuenta);
        const QString cc = ado::LiteralTexto(f.CCosto.trimmed());
        g.avisos.append(
            {tabla, ModGruposEmp::OperacionGrupo(1),
             porUnidad ? QStringList{cuenta, cc, ado::LiteralTexto(g.unidad)} : QStringList{cuenta, cc}});
    }
    db.CierraRecordset(mRs);
}

// Runs the statement; on failure it raises the connection's first error, or -1 with a fixed text,
// so the surrounding h.paso fails.
void Frmta_asigccosto::BorraFilas(const QString& sql) {
    DB_Dll& db = CNStuffContable::gBaseDatos();
    QString s = sql;
    long afectados = 0;
    ado::RecordsetPtr nada;
    if (!db.EjecutaConsultaSQL(s, afectados, nada)) {
        const ado::Errors& e = db.gCnn->errores();
        vb::Raise(e.Count() > 0 ? e.Item(0).Number : -1,
                  e.Count() > 0 ? e.Item(0).Description : "No se pudo borrar la distribución");
    }
}

// The returned value is the handler's answer. Only a retry answer is passed back; every other case
// returns 0, which ends the save.
int Frmta_asigccosto::ErrorAlGuardar(Guardado& g, const vb::ErrorVB& e, const QString& rutina) {
    maker::Utilidades& u = maker::gUtilidades();
    int respuesta = 0;
    // A lost connection took the save with it: shown once, nothing to retry.
    if (g.transaccion && g.transaccion->SePerdio(e)) {
        u.TrataError(ado::Transaccion::ErrorPerdida(e), vb::vbOKOnly + vb::vbCritical, rutina, respuesta);
        return 0;
    }
    // A value the column cannot take is reported with the editor's table and the column that was
    // being written.
    if (e.Number == ado::kErrValorNoAdmitido) {
        vb::MsgBox(
            "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar "
            "numeros\r\n\r\n2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: " +
                BrwTxt[0]->Tag + "/" + g.campoActual,
            vb::vbCritical, "Error en conversion de datos");
        return 0;
    }
    u.TrataError(e, rutina, respuesta);
    // Going on past a failed statement would commit half a distribution.
    return respuesta == vb::kRespuestaReintentar ? respuesta : 0;
}

// A failed save marks HuboError, clears the busy state, drops the transaction and puts the focus
// back in the cell editor when it is visible.
void Frmta_asigccosto::TerminaGuardado(Guardado& g, bool bien) {
    if (!bien) {
        HuboError = true;
        maker::gUtilidades().Ocupado(false);
        g.transaccion.reset();
        if (BrwTxt[0]->isVisible()) BrwTxt[0]->setFocus();
    }
    TablaActual = "MA_CUENTASCCOSTO";
}
