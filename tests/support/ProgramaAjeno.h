#pragma once
// Another program on the company file, in a process of its own (this test program run for
// CompanyFile.AnOutsideProgram, started once and kept): at each look it copies the file alone as
// it lies on disk, then opens it through the engine, tries to take its write lock without
// waiting, reads and closes it.
#include <QString>

struct VistoDeAfuera {
    bool corrio = false;        // the other program ran to its end
    bool cerrojoLibre = false;  // it could take the write lock: nobody held the file
    QString copia;              // the file alone, copied before it was opened
};

VistoDeAfuera MiraDesdeOtroPrograma(const QString& ruta);

// The other program's side: it looks at each file it is given until its input ends; false when
// this process is not that program.
bool EsElProgramaAjeno();
void ActuaComoProgramaAjeno();
