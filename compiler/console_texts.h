/*
 * Holds the console texts as constant arrays, some plain and some printf formats. A format's
 * conversions are a contract with its callers: the arguments must agree in number, order and type,
 * so changing one means changing the calls too.
 */
#pragma once
// Every text kaltos prints. The compiler speaks French; users' scripts and
// build logs match these texts, so they stay exactly as they are.

namespace kv::console {

// The line break comes first, not last, so each of these texts starts its own line whatever was
// printed before it.
constexpr char kBadCallSyntax[] = "\nsyntaxe d'appel incorrecte";
constexpr char kCallSyntax[] =
    "\nsyntaxe: kaltos file_in langue [O file_obj] [H file_h] [I file_inf]";
constexpr char kAnalysing[] = "\nanalyse de %s langue %s";
constexpr char kCatalogueFile[] = "\nfichier resultat: %s";
constexpr char kHeaderFile[] = "\nfichier H: %s";
constexpr char kListingFile[] = "\nfichier info: %s";

constexpr char kLinePrefix[] = "\nline %d: ";
constexpr char kReadProblem[] = "probleme de lecture du fichier";
constexpr char kUnexpectedEnd[] = "fin de fichier innattendu";
constexpr char kUnknownOpener[] = "[%c inconnu";
constexpr char kStringTooLong[] = "chaine trop longue";
// Accented letters are spelled as their UTF-8 bytes, C3 A9 for é, so the output doesn't depend on
// the encoding the compiler assumes for this source.
constexpr char kIllegalCharacter[] = "caract\xC3\xA9re %c illicite";
constexpr char kVersionGroupExpected[] = "'[V' attendu";
constexpr char kKaltosExpected[] = "KALTOS attendu";
constexpr char kNumberExpected[] = "nombre attendu";
constexpr char kNewerCompilerNeeded[] = "Le source est prevu pour une version superieure de KALTOS";
constexpr char kCloseExpected[] = "']' attendu";
constexpr char kSoftwareExpected[] = "identification attendue";
constexpr char kHbaseExpected[] = "HBASE attendu";
constexpr char kDefinitionNameExpected[] = "identifiant attendu apr\xC3\xA9s [$";
// Cut in two because a hex escape takes every hex digit that follows: joined, the f of "fini"
// would become part of \xA9.
constexpr char kAlreadyDefined[] = "%s deja d\xC3\xA9"
                                   "fini";
constexpr char kDefinitionValueExpected[] = "Valeur attendue apr\xC3\xA9s '[$ nom'";
// Cut for the same reason, c being a hex digit too.
constexpr char kBadMessageOpening[] = "Message mal d\xC3\xA9"
                                      "crit";
constexpr char kUnknownName[] = "%s inconnu";
constexpr char kBadKeyList[] = "syntaxe de [M incorrecte";
constexpr char kTextExpected[] = "texte du message attendu";
constexpr char kGroupExpected[] = "message ou definition attendue";
// The catalogue counts its messages in 16 bits.
constexpr char kTooManyMessages[] = "trop de messages";
// Takes five ints: the three keys, then the two source lines.
constexpr char kDuplicateMessage[] = "\nmessage %d %d %d en double (lignes %d et %d)";
constexpr char kFileInaccessible[] = "%s innacessible";
constexpr char kOutOfMemory[] = "\nmemoire insuffisante";

} // namespace kv::console
