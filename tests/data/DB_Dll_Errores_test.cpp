/*
 * Tests for DB_Dll::TratamientoErrores, which shows an error as a message box and appends one line
 * about it to an error log. A DialogosGuionados script answers each box and records its text,
 * title and style. The fixture points vb::App().Path at a temporary program folder and fixes the
 * clock, so every log line starts with the known stamp "03-15-2024 10:42:07". Each test then
 * checks both the question and the exact bytes in the log. SetUp saves the previous application
 * info and TearDown restores it and clears the clock, so the tests do not depend on their order.
 */
#include "data/DB_Dll.h"
#include "outside/runtime/Conversiones.h"
#include "outside/runtime/Programa.h"
#include "support/DialogosGuionados.h"
#include "support/ImprimeQt.h"
#include "support/LogDePrueba.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class DB_DllErrors : public ::testing::Test {
  protected:
    // The application info is copied before Path is overwritten, because TearDown puts that copy
    // back.
    void SetUp() override {
        ASSERT_TRUE(programa_.isValid());
        anterior_ = vb::App();
        vb::App().Path = programa_.path();
        vb::setReloj([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 42, 7)); });
    }
    void TearDown() override {
        vb::App() = anterior_;
        vb::setReloj({});
    }
    // Returns an empty array when the file cannot be opened, so a log that was never written
    // compares equal to "".
    static QByteArray leer(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The user's own log, never the program's folder.
    QString log() const { return log_.ruta(); }

    QTemporaryDir programa_;
    LogDePrueba log_;
    DB_Dll db_;

  private:
    // The application info as it was before SetUp, written back whole in TearDown.
    vb::AppInfo anterior_;
};

// The description's outer blanks are trimmed before the text is shown, and style 18 reaches the
// box unchanged. The title joins the source, "- routine" and a fixed tail. The Retry answer is
// logged as its word, "Reintentar".
TEST_F(DB_DllErrors, MessageTitleAndLine) {
    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbRetry);
    const vb::ErrorVB e(3709, "  La conexión no está abierta.  ", "ADODB.Recordset");
    EXPECT_EQ(db_.TratamientoErrores(e, 18, "AbrirRecordset"), vb::vbRetry);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().at(0).texto,
              "Ha ocurrido el Siguiente Error (3709) La conexión no está abierta.");
    EXPECT_EQ(guion.preguntas().at(0).titulo, "ADODB.Recordset - AbrirRecordset Aviso al operador!!! - 5 ");
    EXPECT_EQ(guion.preguntas().at(0).estilo, 18);
    // Windows-1252 with CR LF, as the suite's other programs read it.
    EXPECT_EQ(leer(log()),
              QByteArray("03-15-2024 10:42:07 Rutina: - AbrirRecordset Mensaje Ha ocurrido el "
                         "Siguiente Error (3709) La conexi\xF3n no est\xE1 abierta. Respondi\xF3 : "
                         "Reintentar\r\n"));
}

// The four scripted answers are used up in order by the four calls. A negative number is printed
// in signed decimal: 0x80004005 gives -2147467259.
TEST_F(DB_DllErrors, AnswerWordsRoutineAndFile) {
    DialogosGuionados guion;
    const vb::ErrorVB negativo(int32_t(0x80004005), "Error no especificado", "Motor");
    guion.esperarMsgBox(vb::vbYes);
    guion.esperarMsgBox(vb::vbNo);
    guion.esperarMsgBox(vb::vbOK);
    guion.esperarMsgBox(vb::vbIgnore);
    EXPECT_EQ(db_.TratamientoErrores(negativo, vb::vbYesNo), vb::vbYes);
    EXPECT_EQ(db_.TratamientoErrores(negativo, vb::vbYesNo), vb::vbNo);
    EXPECT_EQ(db_.TratamientoErrores(negativo, vb::vbOKOnly, "X"), vb::vbOK);
    // With no routine, the title has no " - routine" part, and the log line leaves "Rutina: "
    // followed by nothing.
    EXPECT_EQ(guion.preguntas().at(0).titulo, "Motor Aviso al operador!!! - 5 ");
    EXPECT_EQ(guion.preguntas().at(0).texto,
              "Ha ocurrido el Siguiente Error (-2147467259) Error no especificado");
    // The log is read as Latin-1 because each accented letter is stored as a single byte.
    const QString lineas = QString::fromLatin1(leer(log()));
    const QString comun =
        "03-15-2024 10:42:07 Rutina: %1 Mensaje Ha ocurrido el Siguiente Error (-2147467259) "
        "Error no especificado Respondió : %2\r\n";
    // The OK answer is logged as an empty word, so the third line ends in "Respondió : " followed
    // directly by CR LF.
    EXPECT_EQ(lineas,
              QString(comun).arg("", "Sí") + QString(comun).arg("", "No") + QString(comun).arg("- X", ""));

    // A log path of its own is used as it stands.
    db_.setArchivoErrores(programa_.path() + "/otro.log");
    EXPECT_EQ(db_.ArchivoErrores().toString(), programa_.path() + "/otro.log");
    EXPECT_EQ(db_.TratamientoErrores(negativo), vb::vbIgnore);
    EXPECT_TRUE(
        QString::fromLatin1(leer(programa_.path() + "/otro.log")).endsWith("Respondió : Ignorar\r\n"));
    // The fourth call passed only the error, so 18 is the style used when none is given.
    EXPECT_EQ(guion.preguntas().at(3).estilo, 18);
}

// Error number 0 returns 0 at once: no box is shown and no log file is created.
TEST_F(DB_DllErrors, NoErrorDoesNothingAndNoFileStillAsks) {
    DialogosGuionados guion;
    EXPECT_EQ(db_.TratamientoErrores(vb::ErrorVB(0, "nada"), 18, "R"), 0);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_FALSE(QFile::exists(log()));

    // A log that cannot be written loses the line, never the question.
    db_.gLogErr = programa_.path() + "/no/existe/XQERR.LOG";
    guion.esperarMsgBox(vb::vbAbort);
    EXPECT_EQ(db_.TratamientoErrores(vb::ErrorVB(5, "x"), 18, "R"), vb::vbAbort);
    EXPECT_EQ(guion.preguntas().size(), 1);
}

// A link planted where the log goes is not written through, and the question is still asked.
TEST_F(DB_DllErrors, ALinkWhereTheLogGoesIsNotWrittenThrough) {
    // An empty target file is created first, then a symbolic link to it is put at the log's path.
    // The log's folder has to exist before the link can be made.
    const QString otro = programa_.path() + "/otro.txt";
    {
        QFile f(otro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(log()).absolutePath()));
    ASSERT_TRUE(QFile::link(otro, log()));
    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbIgnore);
    EXPECT_EQ(db_.TratamientoErrores(vb::ErrorVB(5, "x"), 18, "R"), vb::vbIgnore);
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(leer(otro), "");
}

// The program's folder, shared by its users and often not writable by them, gets no log: the
// report's line goes to the user's own (0600, in a folder of the user's own, 0700).
TEST_F(DB_DllErrors, EveryLineGoesToTheUsersOwnLogNeverToTheProgramsFolder) {
    // The program folder is made read-only so that any attempt to write there would fail. Write
    // access is restored before any assertion can stop the test, so the temporary folder can still
    // be removed.
    ASSERT_EQ(::chmod(QFile::encodeName(programa_.path()).constData(), 0500), 0);
    DialogosGuionados guion;
    guion.esperarMsgBox(vb::vbAbort);
    EXPECT_EQ(db_.TratamientoErrores(vb::ErrorVB(3709, "cerrado", "ADODB.Recordset"), 18, "AbrirRecordset"),
              vb::vbAbort);
    ::chmod(QFile::encodeName(programa_.path()).constData(), 0700);
    EXPECT_FALSE(QFile::exists(programa_.path() + "/XQERR.LOG"));
    EXPECT_EQ(log_.lineas(),
              QStringList{"03-15-2024 10:42:07 Rutina: - AbrirRecordset Mensaje Ha ocurrido el "
                          "Siguiente Error (3709) cerrado Respondió : Abortar"});
    struct stat archivo {
    }, carpeta{};
    // lstat reads the entry itself, and the 07777 mask keeps only the permission bits, including
    // the setuid, setgid and sticky bits.
    ASSERT_EQ(::lstat(QFile::encodeName(log()).constData(), &archivo), 0);
    ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(log()).absolutePath()).constData(), &carpeta), 0);
    EXPECT_EQ(archivo.st_mode & 07777, 0600u);
    EXPECT_EQ(carpeta.st_mode & 07777, 0700u);
}

}  // namespace
