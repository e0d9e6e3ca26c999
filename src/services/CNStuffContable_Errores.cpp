// The common error message and its log "XQERR.LOG".
#include "data/DB_Dll.h"
#include "outside/runtime/Archivos.h"
#include "outside/runtime/Dialogos.h"
#include "outside/runtime/LogErrores.h"
#include "services/CNStuffContable.h"

namespace CNStuffContable {

QString RutaLogErrores() {
    return vb::RutaDelLog();
}

int MensajeError(const vb::ErrorVB& error, int botones, const QString& rutina) {
    const QString ruta = RutaLogErrores();
    const QString texto = DB_Dll::TextoMensaje(error);
    const QString parteRutina = rutina.isEmpty() ? QString() : " - " + rutina;
    const QString titulo = error.Source + parteRutina + " Aviso al operador!!! ";
    if (error.Number == 0) {
        vb::AgregarAlLog(ruta, {});  // the log is still created
        return 0;
    }
    if (error.Informado) return vb::RespuestaYaInformado(error);
    // The question is asked even when the log cannot be written.
    const int respuesta = vb::MsgBox(texto, botones, titulo);
    vb::AgregarAlLog(ruta, vb::LineaLogErrores(parteRutina, texto, respuesta));
    return respuesta;
}

}  // namespace CNStuffContable
