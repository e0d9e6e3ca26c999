#pragma once
// How the company server itself reads a text, token by token: its block comments nest, "--" ends
// at a line break, "$" and digits is a money literal a word may follow, N'...' is a text, 0x...
// a binary literal, and a line that holds only GO ends a batch. Only what the server is known to
// read one way counts as a token of its kind; anything else is read as unknown.
#include <QList>
#include <QStringView>

namespace ado {

struct PiezaDelServidor {
    enum Tipo { Palabra, Texto, Nombre, Numero, Moneda, Signo, Desconocido };
    Tipo tipo = Desconocido;
    // [inicio, fin) in the text read.
    qsizetype inicio = 0;
    qsizetype fin = 0;
};

struct LecturaDelServidor {
    QList<PiezaDelServidor> piezas;
    // A line holding only GO splits the text into batches.
    bool lotePartido = false;
};

LecturaDelServidor LeerComoElServidor(QStringView sql);

}  // namespace ado
