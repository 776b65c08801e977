#pragma once
// "Yedekten Geri Yükle" of the settings menu: a backup chosen and confirmed, brought back by
// the service, and the sale screen refreshed from the restored data.
namespace kasa {

class TMdiForm;

void yedektenGeriYukle(TMdiForm *ana);

} // namespace kasa
