/*
 * Lists every save of the program as a named row, each pairing a name with the function that
 * builds that save; the lock test turns each row into a road named grabacion_ followed by its
 * name.
 */
#include "e2e/GrabacionesDelPrograma.h"

#include "account_extras/GrabacionesCentros.h"
#include "account_extras/GrabacionesDatosAdicionales.h"
#include "accounts/GrabacionesCuentas.h"
#include "indices/GrabacionesIndices.h"

const std::vector<FilaGrabacion>& GrabacionesDelPrograma() {
    // Built once, on the first call, and kept for the program's life; each name must stay unique
    // and in letters, digits and underscores, since it becomes part of a test's name.
    static const std::vector<FilaGrabacion> grabaciones = {
        {"cuenta_nueva", grabaciones::CuentaNueva},
        {"cuenta_modificada", grabaciones::CuentaModificada},
        {"cuenta_borrada", grabaciones::CuentaBorrada},
        {"cuenta_dada_de_baja", grabaciones::CuentaDadaDeBaja},
        {"cuenta_dada_de_baja_con_cash_flow", grabaciones::CuentaDadaDeBajaConCashFlow},
        {"manual_de_cuentas", grabaciones::ManualDeCuentas},
        {"datos_adicionales_nuevos", grabaciones::DatosAdicionalesNuevos},
        {"datos_adicionales_modificados", grabaciones::DatosAdicionalesModificados},
        {"datos_adicionales_borrados", grabaciones::DatosAdicionalesBorrados},
        {"distribucion_de_centros", grabaciones::DistribucionDeCentros},
        {"indice_tecleado", grabaciones::IndiceTecleado},
        {"anio_grabado", grabaciones::AnioGrabado},
        {"anio_borrado", grabaciones::AnioBorrado},
    };
    return grabaciones;
}
