/*
 * Picks the subject and body of an account message from a fixed table keyed by language code, puts
 * the link into the body, and queues the result as an outbox row. account_mail falls back to the
 * "ca" entry for any code not in the table, so an empty or unknown language still yields a whole
 * message. queue_mail only inserts, on the caller's connection, so the row commits or rolls back
 * together with the token it carries. MailSender later reads the row from the outbox.
 */
#include "auth/mail.hpp"

#include <map>

namespace qm::auth {

namespace {

// Four C strings per language: the subjects and bodies of the reset and verification messages.
// Each body holds one "{link}" placeholder.
struct Texts {
  const char* reset_subject;
  const char* reset_body;
  const char* verify_subject;
  const char* verify_body;
};

// "{link}" stands for the address; every text is whole in its own language.
const std::map<std::string, Texts>& texts() {
  // The table is a function-local static, so it is built once and thread-safely on first use. The
  // literals live for the whole program, which keeps the pointers in Texts valid.
  static const std::map<std::string, Texts> t = {
      {"ca", {"Restableix la contrasenya de Quillmate",
              "Obre aquest enllaç per triar una contrasenya nova:\n{link}\n\nL'enllaç funciona una sola vegada i caduca d'aquí a una hora. Si no ho has demanat tu, ignora aquest missatge.",
              "Confirma la teva adreça de correu", "Obre aquest enllaç per confirmar la teva adreça de correu:\n{link}\n\nL'enllaç caduca d'aquí a set dies."}},
      {"es", {"Restablece tu contraseña de Quillmate",
              "Abre este enlace para elegir una contraseña nueva:\n{link}\n\nEl enlace funciona una sola vez y caduca en una hora. Si no lo has pedido tú, ignora este mensaje.",
              "Confirma tu dirección de correo", "Abre este enlace para confirmar tu dirección de correo:\n{link}\n\nEl enlace caduca en siete días."}},
      {"en", {"Reset your Quillmate password",
              "Open this link to choose a new password:\n{link}\n\nThe link works once and expires in one hour. If you did not ask for it, ignore this message.",
              "Confirm your e-mail address", "Open this link to confirm your e-mail address:\n{link}\n\nThe link expires in seven days."}},
      {"ru", {"Сброс пароля Quillmate",
              "Откройте эту ссылку, чтобы выбрать новый пароль:\n{link}\n\nСсылка действует один раз и истекает через час. Если вы не запрашивали сброс, просто проигнорируйте это письмо.",
              "Подтвердите адрес электронной почты", "Откройте эту ссылку, чтобы подтвердить адрес электронной почты:\n{link}\n\nСсылка действует семь дней."}},
      {"eu", {"Berrezarri zure Quillmate pasahitza",
              "Ireki esteka hau pasahitz berri bat aukeratzeko:\n{link}\n\nEstekak behin bakarrik balio du eta ordubete barru iraungitzen da. Zuk eskatu ez baduzu, ez egin kasurik mezu honi.",
              "Berretsi zure helbide elektronikoa", "Ireki esteka hau zure helbide elektronikoa berresteko:\n{link}\n\nEsteka zazpi egun barru iraungitzen da."}},
      {"pt", {"Redefina a sua palavra-passe do Quillmate",
              "Abra esta ligação para escolher uma nova palavra-passe:\n{link}\n\nA ligação funciona uma única vez e expira dentro de uma hora. Se não foi você que pediu, ignore esta mensagem.",
              "Confirme o seu endereço de e-mail", "Abra esta ligação para confirmar o seu endereço de e-mail:\n{link}\n\nA ligação expira dentro de sete dias."}},
      {"zh", {"重置您的 Quillmate 密码", "打开此链接以设置新密码：\n{link}\n\n该链接只能使用一次，一小时后失效。如果这不是您本人的请求，请忽略此邮件。",
              "确认您的电子邮件地址", "打开此链接以确认您的电子邮件地址：\n{link}\n\n该链接七天后失效。"}},
      {"ar", {"إعادة تعيين كلمة مرور Quillmate", "افتح هذا الرابط لاختيار كلمة مرور جديدة:\n{link}\n\nيعمل الرابط مرة واحدة وتنتهي صلاحيته بعد ساعة. إذا لم تطلب ذلك، فتجاهل هذه الرسالة.",
              "أكّد عنوان بريدك الإلكتروني", "افتح هذا الرابط لتأكيد عنوان بريدك الإلكتروني:\n{link}\n\nتنتهي صلاحية الرابط بعد سبعة أيام."}},
  };
  return t;
}

// Replaces only the first "{link}" (6 is its length). For example, "Open:\n{link}" with link L
// gives "Open:\nL". A text without the placeholder comes back unchanged.
std::string with_link(std::string text, const std::string& link) {
  size_t at = text.find("{link}");
  if (at != std::string::npos) text.replace(at, 6, link);
  return text;
}

}  // namespace

MailText account_mail(MailKind kind, const std::string& language, const std::string& link) {
  auto it = texts().find(language);
  // The lookup is exact, so codes like "EN" or "en-GB" miss and get Catalan. at("ca") finds its
  // entry because the table has one.
  const Texts& t = it != texts().end() ? it->second : texts().at("ca");
  // Any kind other than ResetPassword gets the verification texts.
  if (kind == MailKind::ResetPassword) return {t.reset_subject, with_link(t.reset_body, link)};
  return {t.verify_subject, with_link(t.verify_body, link)};
}

// The row is written on the caller's connection, so the sender cannot see it before that
// transaction commits, and a rollback discards it along with the token.
void queue_mail(db::Connection& c, const std::string& to, const MailText& text) {
  c.exec("INSERT INTO outbox (recipient, subject, body) VALUES ($1, $2, $3)", {to, text.subject, text.body});
}

}  // namespace qm::auth
