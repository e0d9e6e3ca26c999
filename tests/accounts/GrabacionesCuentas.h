#pragma once
// The chart program's saves as rows of the save tables (support/Grabacion.h): a new account, a
// changed one, a delete and a delete that marks the account dada de baja (with and without cash-flow lines),
// and the manual's texts.
#include "support/Grabacion.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace grabaciones {

std::unique_ptr<Grabacion> CuentaNueva();
std::unique_ptr<Grabacion> CuentaModificada();
std::unique_ptr<Grabacion> CuentaBorrada();
std::unique_ptr<Grabacion> CuentaDadaDeBaja();
std::unique_ptr<Grabacion> CuentaDadaDeBajaConCashFlow();
std::unique_ptr<Grabacion> ManualDeCuentas();
// A save of the tables made by OPERADOR, who is not an administrator: the windows a row's
// constructor opens are his, with the company's changes ConUsuario adds.
std::unique_ptr<Grabacion> DelOperador(std::unique_ptr<Grabacion> (*crea)());
QString& UsuarioDelPlan();
QStringList ConUsuario(QStringList sql);

}  // namespace grabaciones
