/*
 * Opens a connection through a provider chosen from the connection string, and guards every query,
 * statement and transaction that goes through it. Open picks either the embedded SQLite provider
 * or an ODBC one, and each successful Open starts a new session number. BeginTrans records that
 * session number, so a transaction opened before a reconnect, or one the provider has dropped,
 * reads as lost until it is committed or rolled back. Leer only accepts a single read-only query.
 * Both Leer and Execute pass through any faults injected with InyectarFalla before the provider
 * runs the statement.
 */
#include "outside/ado/Connection.h"

#include "outside/ado/CortesSql.h"
#include "outside/ado/ErroresAdo.h"
#include "outside/ado/FabricaProveedores.h"
#include "outside/ado/Proveedor.h"
#include "outside/ado/Recordset.h"
#include "outside/ado/sqlite/ProveedorSqlite.h"
#include "outside/runtime/ErrorVB.h"

#include <unistd.h>
#include <QFileInfo>
#include <csignal>

namespace ado {

std::shared_ptr<Connection> Connection::Crear() {
    return std::shared_ptr<Connection>(new Connection());
}

Connection::~Connection() {
    // Closes only a provider that is still open, so destroying a connection that was already
    // closed, or never opened, does nothing.
    if (proveedor_ && proveedor_->abierto()) proveedor_->cerrar();
}

namespace {

bool empiezaCon(const QString& s, const QString& prefijo) {
    return s.startsWith(prefijo, Qt::CaseInsensitive);
}

// Adds the error to the connection's list and throws it from there. Because the function never
// returns, Open never reaches the provider calls with an empty provider.
[[noreturn]] void proveedorAusente(const QString& nombre, Errors& errores) {
    Error e;
    e.Number = kErrProveedorAusente;
    e.Description = QString("El proveedor %1 no está disponible en este sistema.").arg(nombre);
    e.Source = "ADODB.Connection";
    errores.Add(e);
    LanzarEntrada(errores, errores.Count() - 1);
}

}  // namespace

// An empty connection string reuses the previous one. A missing provider, or SQLOLEDB, leads to
// the embedded engine when SERVER, or else DATA SOURCE, names an existing directory, and to ODBC
// otherwise. For example, "Provider=SQLOLEDB;Server=x" with x a directory opens ProveedorSqlite.
// OraOLEDB.Oracle always goes to ODBC, and any other provider name is refused.
void Connection::Open(const QString& connectionString, const QString& usuario, const QString& clave, int) {
    if (State() == adStateOpen) LanzarAdo(kErrObjetoAbierto);
    if (EnTransaccion()) LanzarAdo(kErrTransaccionPerdida);
    errores_.Clear();
    if (!connectionString.isEmpty()) connectionString_ = connectionString;
    const ParametrosConexion p = AnalizarCadenaConexion(connectionString_);
    QString nombre = p.value("PROVIDER");
    std::unique_ptr<Proveedor> nuevo;
    if (nombre.isEmpty() || empiezaCon(nombre, "SQLOLEDB")) {
        const QString servidor = p.contains("SERVER") ? p.value("SERVER") : p.value("DATA SOURCE");
        if (!servidor.isEmpty() && QFileInfo(servidor).isDir())
            nuevo = std::make_unique<sqlite::ProveedorSqlite>();
        else
            nuevo = CrearProveedorOdbc();
        if (nombre.isEmpty()) nombre = "SQLOLEDB";
    } else if (empiezaCon(nombre, "OraOLEDB.Oracle")) {
        nuevo = CrearProveedorOdbc();
    } else {
        proveedorAusente(nombre, errores_);
    }
    // The old provider is dropped before the new one opens. If abrir raises an error, proveedor_
    // stays empty, State reads closed, and exigirAbierta reports an invalid connection rather than
    // a lost link.
    proveedor_.reset();
    proveedorNombre_ = nombre;
    nuevo->abrir(p, usuario, clave, errores_);
    nuevo->tiempoDeEspera(commandTimeout_);
    proveedor_ = std::move(nuevo);
    cerradaPorPrograma_ = false;
    // Each new session number makes any transaction begun under the previous one count as lost.
    ++sesion_;
    const QString base = p.contains("DATABASE") ? p.value("DATABASE") : p.value("INITIAL CATALOG");
    // With neither DATABASE nor INITIAL CATALOG given, the default database from an earlier Open
    // is kept.
    if (!base.isEmpty()) defaultDatabase_ = base;
}

void Connection::Close() {
    // The flag is set before the state check, so even a Close on an already closed connection
    // stops exigirAbierta from reporting a lost link.
    cerradaPorPrograma_ = true;
    if (State() != adStateOpen) LanzarAdo(kErrObjetoCerrado);
    proveedor_->cerrar();
}

void Connection::setCommandTimeout(int s) {
    // The timeout is also kept for providers opened later, since Open applies it to each new one.
    commandTimeout_ = s;
    if (proveedor_) proveedor_->tiempoDeEspera(s);
}

bool Connection::TransaccionPerdida() const {
    // Sesion() is 0 while the connection is closed, so a closed connection with a recorded
    // transaction counts as lost. The provider is only asked when the sessions match, which means
    // it is open.
    return EnTransaccion() && (Sesion() != sesionTransaccion_ || !proveedor_->enTransaccion());
}

void Connection::exigirAbierta() {
    if (State() == adStateOpen) return;
    // The provider exists but was not closed by the program, so the link dropped underneath. This
    // raises a communication-link error with SQLState 08S01 at index 0 of a freshly cleared list.
    if (proveedor_ && !cerradaPorPrograma_) {
        errores_.Clear();
        Error e;
        e.SQLState = "08S01";
        e.Number = kErrConexionInvalida;
        e.NativeError = kNativoConexionPerdida;
        e.Description = "Se perdió el vínculo de comunicación con el servidor: la conexión está cerrada.";
        e.Source = "ADODB.Connection";
        errores_.Add(e);
        LanzarEntrada(errores_, 0);
    }
    LanzarAdo(kErrConexionInvalida);
}

void Connection::exigirTransaccionViva() const {
    if (TransaccionPerdida()) LanzarAdo(kErrTransaccionPerdida);
}

long Connection::Sesion() const {
    return State() == adStateOpen ? sesion_ : 0;
}

int Connection::State() const {
    return proveedor_ && proveedor_->abierto() ? adStateOpen : adStateClosed;
}

bool Connection::EsMotorEmbebido() const {
    return State() == adStateOpen && proveedor_->esMotorEmbebido();
}

// The order matters: the connection is checked first, then the transaction, then the error list is
// cleared, then the text is judged read-only, and only then are injected faults applied. As a
// result, the observer and the faults see only statements that passed.
void Connection::antesDeConsulta(const QString& sql) {
    exigirAbierta();
    exigirTransaccionViva();
    errores_.Clear();
    // A recordset shows one query: anything else (a second statement from typed text that escaped
    // its value or from a file beside the program, a write) is refused before anything runs, on
    // every engine; an engine that can read the statement itself refuses it again. The company
    // server reads the text by its own rules: what it would read otherwise is refused too.
    if (!ConsultaDeLectura(sql) || (!proveedor_->esMotorEmbebido() && !LeidaComoElServidor(sql)))
        LanzarNoEsLectura(errores_);
    aplicarFallaInyectada(sql);
}

Lectura Connection::Leer(const QString& sql) {
    antesDeConsulta(sql);
    return proveedor_->leerColumnas(sql, errores_);
}

// Execute does not apply the read-only check. A statement that returns no rows yields an empty
// recordset, with the affected count written only when the caller passes a pointer.
RecordsetPtr Connection::Execute(const QString& sql, long* registrosAfectados, int) {
    exigirAbierta();
    exigirTransaccionViva();
    errores_.Clear();
    aplicarFallaInyectada(sql);
    Resultado r = proveedor_->ejecutar(sql, errores_);
    if (registrosAfectados) *registrosAfectados = r.afectados;
    auto rs = Recordset::Crear();
    if (r.esConsulta) {
        rs->cargar(r.columnas, std::move(r.filas), {}, false);
        rs->LockType = adLockReadOnly;
        rs->CursorType = adOpenForwardOnly;
    }
    return rs;
}

namespace {
std::function<bool(Connection&)>& RecuperaVinculo() {
    // One function is shared by every connection, so setRecuperaVinculo replaces it for all of
    // them.
    static std::function<bool(Connection&)> recupera;
    return recupera;
}
}  // namespace

void Connection::setRecuperaVinculo(std::function<bool(Connection&)> recupera) {
    RecuperaVinculo() = std::move(recupera);
}

long Connection::BeginTrans() {
    if (TransaccionPerdida()) LanzarAdo(kErrTransaccionPerdida);
    // Recovery is tried only for a link lost underneath with no transaction recorded. Whatever the
    // function returns, exigirAbierta then decides whether to go on.
    if (State() != adStateOpen && proveedor_ && !cerradaPorPrograma_ && !EnTransaccion() && RecuperaVinculo())
        RecuperaVinculo()(*this);
    exigirAbierta();
    if (EnTransaccion()) LanzarAdo(kErrTransaccionAbierta);
    proveedor_->comenzarTransaccion(errores_);
    // The session is recorded only after the provider has begun the transaction, so a refused
    // BEGIN leaves no transaction recorded.
    sesionTransaccion_ = sesion_;
    return 1;
}

void Connection::CommitTrans() {
    if (TransaccionPerdida()) {
        sesionTransaccion_ = 0;
        LanzarAdo(kErrTransaccionPerdida);
    }
    exigirAbierta();
    // An injected fault meets a commit as the statement "COMMIT".
    aplicarFallaInyectada(QStringLiteral("COMMIT"));
    // A commit the server refuses leaves the transaction open, for the rollback.
    proveedor_->confirmarTransaccion(errores_);
    sesionTransaccion_ = 0;
}

void Connection::RollbackTrans() {
    // Rolling back a lost transaction forgets it without raising an error.
    if (TransaccionPerdida()) {
        sesionTransaccion_ = 0;
        return;
    }
    exigirAbierta();
    // The record is cleared before the provider rolls back, so even a failed rollback leaves the
    // connection outside any transaction.
    sesionTransaccion_ = 0;
    proveedor_->deshacerTransaccion(errores_);
}

RecordsetPtr Connection::OpenSchema(int esquema, const QVariantList& criterios) {
    exigirAbierta();
    // Only the tables and columns schemas are served; any other schema raises an invalid-argument
    // error.
    if (esquema != adSchemaTables && esquema != adSchemaColumns) vb::Raise(vb::kArgumentoInvalido);
    errores_.Clear();
    Resultado r = proveedor_->esquema(esquema, criterios, errores_);
    auto rs = Recordset::Crear();
    rs->cargar(r.columnas, std::move(r.filas), {}, false);
    return rs;
}

void Connection::InyectarFalla(const FallaInyectada& f) {
    fallas_.append(f);
}

void Connection::QuitarFallas() {
    fallas_.clear();
}

// A fault applies when it has uses left and its text is empty or found in the statement, ignoring
// case. Its saltar count first lets that many matching statements through. For example, with
// veces=1, saltar=2 and contiene "UPDATE", the third UPDATE raises the error and the fault is
// removed.
void Connection::aplicarFallaInyectada(const QString& sql) {
    if (observador_) observador_(sql, EnTransaccion());
    for (int i = 0; i < fallas_.size(); ++i) {
        FallaInyectada& f = fallas_[i];
        if (f.veces <= 0 || !(f.contiene.isEmpty() || sql.contains(f.contiene, Qt::CaseInsensitive)))
            continue;
        if (f.saltar > 0) {
            --f.saltar;
            continue;
        }
        // The fault is copied because removeAt destroys f, and the copy's fields are still needed
        // afterwards.
        const FallaInyectada copia = f;
        // SIGKILL ends the process at once, with no destructor or handler running.
        if (copia.terminaProceso) ::kill(::getpid(), SIGKILL);
        if (--f.veces <= 0) fallas_.removeAt(i);
        errores_.Add(copia.error);
        if (copia.cierraConexion && proveedor_ && proveedor_->abierto()) proveedor_->cerrar();
        vb::Raise(copia.error.Number, copia.error.Description, copia.error.Source);
    }
}

// Splits on ';', then splits each part at its first '=', so a value may itself hold '='. Parts
// without '=' or with an empty key are skipped. A key such as " data   source " becomes "DATA
// SOURCE". Matching outer quotes around a value are removed, so a value of 'abc' becomes abc.
ParametrosConexion AnalizarCadenaConexion(const QString& cadena) {
    ParametrosConexion p;
    for (const QString& parte : cadena.split(';', Qt::SkipEmptyParts)) {
        const int igual = parte.indexOf('=');
        if (igual < 0) continue;
        const QString clave = parte.left(igual).simplified().toUpper();
        if (clave.isEmpty()) continue;
        QString valor = parte.mid(igual + 1).trimmed();
        if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
            valor.back() == valor.front())
            valor = valor.mid(1, valor.size() - 2);
        p.insert(clave, valor);
    }
    return p;
}

}  // namespace ado
