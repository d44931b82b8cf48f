<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
    <context>
        <name>Zircon</name>
        <message>
            <source>Примененные фильтры</source>
            <translation>Applied Filters</translation>
        </message>
        <message>
            <source>Значения</source>
            <translation>Values</translation>
        </message>
        <message>
            <source>Комбинаций</source>
            <translation>Combinations</translation>
        </message>
        <message>
            <source>Отмена последней операции</source>
            <translation>Undo last operation</translation>
        </message>
        <message>
            <source>Не удалось создать временный файл рядом с &quot;%1&quot;: %2</source>
            <translation>Could not create a temporary file next to &quot;%1&quot;: %2</translation>
        </message>
        <message>
            <source>Ошибка записи в файл &quot;%1&quot;: %2</source>
            <translation>Error writing to file &quot;%1&quot;: %2</translation>
        </message>
        <message>
            <source>Ошибка сброса на диск файла &quot;%1&quot;: %2</source>
            <translation>Error flushing file &quot;%1&quot; to disk: %2</translation>
        </message>
        <message>
            <source>Не удалось заменить файл &quot;%1&quot;: %2</source>
            <translation>Could not replace file &quot;%1&quot;: %2</translation>
        </message>
        <message>
            <source>Ошибка закрытия файла &quot;%1&quot;: %2</source>
            <translation>Error closing file &quot;%1&quot;: %2</translation>
        </message>
        <message>
            <source>Вкладка &quot;Карта&quot;</source>
            <translation>&quot;Card&quot; Tab</translation>
        </message>
        <message>
            <source>Скрыть / показать вкладку &quot;Карта тиражей&quot;</source>
            <translation>Hide / show the &quot;Draw Card&quot; tab</translation>
        </message>
        <message>
            <source>Выделять каналы в карте тиражей</source>
            <translation>Highlight Channels in the Draw Card</translation>
        </message>
        <message>
            <source>Выделять цветами каналы в карте тиражей</source>
            <translation>Highlight channels in the draw card with colors</translation>
        </message>
        <message>
            <source>Выделять последовательности в карте тиражей</source>
            <translation>Highlight Sequences in the Draw Card</translation>
        </message>
        <message>
            <source>Выделять цветами последовательности в карте тиражей</source>
            <translation>Highlight sequences in the draw card with colors</translation>
        </message>
        <message>
            <source>Оставить выделенные</source>
            <translation>Keep Selected</translation>
        </message>
        <message>
            <source>В списке комбинаций оставить комбинации с выделенными значениями</source>
            <translation>Keep combinations with the selected values in the combination list</translation>
        </message>
        <message>
            <source>Удалить выделенные</source>
            <translation>Delete Selected</translation>
        </message>
        <message>
            <source>Из списка комбинаций удалить комбинации с выделенными  значениями</source>
            <translation>Delete combinations with the selected  values from the combination list</translation>
        </message>
        <message>
            <source>Экспорт карты тиражей в Microsoft Excel</source>
            <translation>Export Draw Card to Microsoft Excel</translation>
        </message>
        <message>
            <source>Обновление карты тиражей...</source>
            <translation>Updating the draw card...</translation>
        </message>
        <message>
            <source>Ошибка сохранения параметров программы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error saving program settings!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Выделенные комбинации</source>
            <translation>Selected combinations</translation>
        </message>
        <message>
            <source>Последние тиражи</source>
            <translation>Last draws</translation>
        </message>
        <message>
            <source>Фильтрация комбинаций...</source>
            <translation>Filtering combinations...</translation>
        </message>
        <message>
            <source>Недостаточно памяти для списка из %d комбинаций!</source>
            <translation>Not enough memory for a list of %d combinations!</translation>
        </message>
        <message>
            <source>Генерировать</source>
            <translation>Generate</translation>
        </message>
        <message>
            <source>Создать новый список комбинаций в выбранном режиме генерации</source>
            <translation>Create a new combination list in the selected generation mode</translation>
        </message>
        <message>
            <source>Открыть</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>Загрузить список комбинаций из файла</source>
            <translation>Load the combination list from a file</translation>
        </message>
        <message>
            <source>Сохранить</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>Сохранить список комбинаций в файле</source>
            <translation>Save the combination list to a file</translation>
        </message>
        <message>
            <source>Отменить</source>
            <translation>Undo</translation>
        </message>
        <message>
            <source>Вернуть список комбинаций к состоянию до последнего изменения</source>
            <translation>Restore the combination list to its state before the last change</translation>
        </message>
        <message>
            <source>Исключить тиражи</source>
            <translation>Exclude Draws</translation>
        </message>
        <message>
            <source>Удалить из списка комбинации, совпавшие с последними тиражами (их количество задано в поле рядом)</source>
            <translation>Delete combinations that match the last draws from the list (their number is set in the adjacent field)</translation>
        </message>
        <message>
            <source>Удалить выделенные комбинации из списка</source>
            <translation>Delete the selected combinations from the list</translation>
        </message>
        <message>
            <source>Копировать в буфер</source>
            <translation>Copy to Clipboard</translation>
        </message>
        <message>
            <source>Копировать выделенные комбинации в буфер обмена</source>
            <translation>Copy the selected combinations to the clipboard</translation>
        </message>
        <message>
            <source>Вставить из буфера</source>
            <translation>Paste from Clipboard</translation>
        </message>
        <message>
            <source>Заменить список комбинациями из буфера обмена, по одной в строке</source>
            <translation>Replace the list with combinations from the clipboard, one per line</translation>
        </message>
        <message>
            <source>Выделить все</source>
            <translation>Select All</translation>
        </message>
        <message>
            <source>Выделить все комбинации списка</source>
            <translation>Select all combinations in the list</translation>
        </message>
        <message>
            <source>Количество уникальных номеров</source>
            <translation>Number of Unique Numbers</translation>
        </message>
        <message>
            <source>Подсчитать, сколько разных номеров встречается в комбинациях списка</source>
            <translation>Count how many different numbers occur in the combinations of the list</translation>
        </message>
        <message>
            <source>Проверить по архиву тиражей</source>
            <translation>Check Against Draw Archive</translation>
        </message>
        <message>
            <source>Найти тиражи архива, совпавшие с выделенной комбинацией</source>
            <translation>Find archive draws that match the selected combination</translation>
        </message>
        <message>
            <source>Выделять каналы в списке комбинаций</source>
            <translation>Highlight Channels in the Combination List</translation>
        </message>
        <message>
            <source>Раскрашивать номера в списке комбинаций цветами их каналов</source>
            <translation>Color numbers in the combination list by their channels</translation>
        </message>
        <message>
            <source>Не указано значение параметра %1 (%2)</source>
            <translation>No value given for option %1 (%2)</translation>
        </message>
        <message>
            <source>Неизвестный параметр команды %1: %2</source>
            <translation>Unknown option of command %1: %2</translation>
        </message>
        <message>
            <source>Неверные параметры команды %1: %2</source>
            <translation>Invalid options of command %1: %2</translation>
        </message>
        <message>
            <source>Не указан аргумент %1 команды %2</source>
            <translation>Argument %1 of command %2 is missing</translation>
        </message>
        <message>
            <source>Лишние слова в команде %1: %2</source>
            <translation>Extra words in command %1: %2</translation>
        </message>
        <message>
            <source>Не указан параметр %1 команды %2</source>
            <translation>Option %1 of command %2 is missing</translation>
        </message>
        <message>
            <source>Некорректное значение параметра %1: &quot;%2&quot;</source>
            <translation>Invalid value of option %1: &quot;%2&quot;</translation>
        </message>
        <message>
            <source>Некорректное значение аргумента %1: &quot;%2&quot;</source>
            <translation>Invalid value of argument %1: &quot;%2&quot;</translation>
        </message>
        <message>
            <source>Ошибка чтения файла &quot;%s&quot;: %s</source>
            <translation>Error reading file &quot;%s&quot;: %s</translation>
        </message>
        <message>
            <source>Файл тиражей был прочитан не полностью, поэтому он не будет перезаписан: исправьте или уберите файл и перезапустите программу.</source>
            <translation>The draws file was not read completely, so it will not be overwritten: fix or remove the file and restart the program.</translation>
        </message>
        <message>
            <source>Загрузка файла конфигурации...</source>
            <translation>Loading the configuration file...</translation>
        </message>
        <message>
            <source>Ошибка чтения файла конфигурации!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error reading the configuration file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Сохранение файла конфигурации...</source>
            <translation>Saving the configuration file...</translation>
        </message>
        <message>
            <source>Ошибка записи в файл конфигурации!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error writing to the configuration file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Загрузка архива тиражей...</source>
            <translation>Downloading the draw archive...</translation>
        </message>
        <message>
            <source>Дата последнего тиража архива (&quot;%s&quot;) не распознана: загрузка новых тиражей невозможна, пока она не исправлена.</source>
            <translation>The date of the last archive draw (&quot;%s&quot;) was not recognized: new draws cannot be downloaded until it is corrected.</translation>
        </message>
        <message>
            <source>Ошибка загрузки архива тиражей с сайта: &quot;%s&quot;</source>
            <translation>Error downloading the draw archive from the website: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Ошибка загрузки архива тиражей с сайта: &quot;%s&quot;<byte value="xd"/><byte value="xd"/>Повторить попытку?</source>
            <translation>Error downloading the draw archive from the website: &quot;%s&quot;<byte value="xd"/><byte value="xd"/>Try again?</translation>
        </message>
        <message>
            <source>Загрузка тиражей %s - %s...</source>
            <translation>Downloading draws %s - %s...</translation>
        </message>
        <message>
            <source>Сохранение файла тиражей...</source>
            <translation>Saving the draws file...</translation>
        </message>
        <message>
            <source>Номер тиража %d не допускает добавления новых тиражей</source>
            <translation>Draw number %d does not allow adding new draws</translation>
        </message>
        <message>
            <source>Ошибка записи в файл тиражей!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error writing to the draws file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Загрузка архива тиражей...<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Downloading the draw archive...<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Попытка %d, proxy %s : %d</source>
            <translation>Attempt %d, proxy %s : %d</translation>
        </message>
        <message>
            <source>Не найдено ни одного proxy-сервера с заданными параметрами</source>
            <translation>No proxy server with the specified settings was found</translation>
        </message>
        <message>
            <source>Некорректный адрес proxy-сервера &quot;%s&quot;</source>
            <translation>Invalid proxy server address &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Ошибка автоматического выбора proxy сервера!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error selecting a proxy server automatically!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Поиск proxy-серверов</source>
            <translation>Searching for Proxy Servers</translation>
        </message>
        <message>
            <source>Ошибка получения списка proxy-серверов!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error getting the list of proxy servers!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Загрузка</source>
            <translation>Download</translation>
        </message>
        <message>
            <source>Загрузка архива тиражей с сайта лотереи</source>
            <translation>Download the draw archive from the lottery website</translation>
        </message>
        <message>
            <source>По запросу (по умолчанию)</source>
            <translation>On Request (Default)</translation>
        </message>
        <message>
            <source>Спросить пользователя</source>
            <translation>Ask the user</translation>
        </message>
        <message>
            <source>Автоматически</source>
            <translation>Automatically</translation>
        </message>
        <message>
            <source>Автоматическая загрузка тиражей при запуске программы</source>
            <translation>Download draws automatically when the program starts</translation>
        </message>
        <message>
            <source>Отключено</source>
            <translation>Disabled</translation>
        </message>
        <message>
            <source>Без автоматической загрузки при запуске программы</source>
            <translation>No automatic download when the program starts</translation>
        </message>
        <message>
            <source>Параметры proxy-сервера</source>
            <translation>Proxy Server Settings</translation>
        </message>
        <message>
            <source>Параметры proxy-сервера для загрузки тиражей</source>
            <translation>Proxy server settings for downloading draws</translation>
        </message>
        <message>
            <source>Вкладка &quot;Графики&quot;</source>
            <translation>&quot;Graphs&quot; Tab</translation>
        </message>
        <message>
            <source>Скрыть / показать вкладку &quot;Графики&quot;</source>
            <translation>Hide / show the &quot;Graphs&quot; tab</translation>
        </message>
        <message>
            <source>Обновить</source>
            <translation>Refresh</translation>
        </message>
        <message>
            <source>Построить графики по выбранным параметрам</source>
            <translation>Build graphs with the selected parameters</translation>
        </message>
        <message>
            <source>Анализ тиражей и построение графиков...</source>
            <translation>Analyzing draws and building graphs...</translation>
        </message>
        <message>
            <source>Не выбран метод расчета статистики (cb: %s)!</source>
            <translation>No statistic method selected (cb: %s)!</translation>
        </message>
        <message>
            <source>Сведения о тираже</source>
            <translation>Draw Details</translation>
        </message>
        <message>
            <source>Просмотр подробных сведений о тираже</source>
            <translation>View detailed information about the draw</translation>
        </message>
        <message>
            <source>Сведения о комбинации</source>
            <translation>Combination Details</translation>
        </message>
        <message>
            <source>Просмотр подробных сведений о комбинации</source>
            <translation>View detailed information about the combination</translation>
        </message>
        <message>
            <source>Добавить</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Добавить данные тиража вручную</source>
            <translation>Add draw data manually</translation>
        </message>
        <message>
            <source>Изменить</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Изменить данные тиража вручную</source>
            <translation>Edit draw data manually</translation>
        </message>
        <message>
            <source>Удалить</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Удалить выделенные тиражи из списка</source>
            <translation>Delete the selected draws from the list</translation>
        </message>
        <message>
            <source>Упорядочить MIN-&gt;MAX</source>
            <translation>Sort MIN-&gt;MAX</translation>
        </message>
        <message>
            <source>Упорядочить числа внутри тиража от меньшего к большему</source>
            <translation>Sort the numbers within each draw from smallest to largest</translation>
        </message>
        <message>
            <source>Выделять каналы в списке тиражей</source>
            <translation>Highlight Channels in the Draw List</translation>
        </message>
        <message>
            <source>Выделять цветами каналы в списке тиражей</source>
            <translation>Highlight channels in the draw list with colors</translation>
        </message>
        <message>
            <source>Импорт из CSV-файла</source>
            <translation>Import from CSV File</translation>
        </message>
        <message>
            <source>Импорт списка тиражей из CSV-файла</source>
            <translation>Import the draw list from a CSV file</translation>
        </message>
        <message>
            <source>Экспорт в CSV-файл</source>
            <translation>Export to CSV File</translation>
        </message>
        <message>
            <source>Экспорт списка тиражей в CSV-файл</source>
            <translation>Export the draw list to a CSV file</translation>
        </message>
        <message>
            <source>Введите данные следующего тиража</source>
            <translation>Enter the data of the next draw</translation>
        </message>
        <message>
            <source>Архив тиражей</source>
            <translation>Draw Archive</translation>
        </message>
        <message>
            <source>Экспорт в Microsoft Excel</source>
            <translation>Export to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт списка тиражей в Microsoft Excel</source>
            <translation>Export the draw list to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт списка комбинаций в Microsoft Excel</source>
            <translation>Export the combination list to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт статистики в Microsoft Excel</source>
            <translation>Export Statistics to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт таблицы статистики в Microsoft Excel</source>
            <translation>Export the statistics table to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт ставок в Microsoft Excel</source>
            <translation>Export Stakes to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт списка ставок в Microsoft Excel</source>
            <translation>Export the stake list to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт рейтинга в Microsoft Excel</source>
            <translation>Export Rating to Microsoft Excel</translation>
        </message>
        <message>
            <source>Экспорт списка рейтинга в Microsoft Excel</source>
            <translation>Export the rating list to Microsoft Excel</translation>
        </message>
        <message>
            <source>Всего - %d, обработано - %d, пропущено - %d, предупреждений - %d, ошибок - %d.</source>
            <translation>Total: %d, processed: %d, skipped: %d, warnings: %d, errors: %d.</translation>
        </message>
        <message>
            <source>[%s] Предупреждение при выполнении операции &quot;%s&quot;:<byte value="xd"/><byte value="xa"/>%s!</source>
            <translation>[%s] Warning during operation &quot;%s&quot;:<byte value="xd"/><byte value="xa"/>%s!</translation>
        </message>
        <message>
            <source>[%s] Ошибка при выполнении операции &quot;%s&quot;:<byte value="xd"/><byte value="xa"/>%s!</source>
            <translation>[%s] Error during operation &quot;%s&quot;:<byte value="xd"/><byte value="xa"/>%s!</translation>
        </message>
        <message>
            <source>Не удалось создать каталог &quot;%s&quot;</source>
            <translation>Could not create folder &quot;%s&quot;</translation>
        </message>
        <message>
            <source>не является обычным файлом</source>
            <translation>is not a regular file</translation>
        </message>
        <message>
            <source>Вариантов фильтров: %s, допускается не более %d.</source>
            <translation>Filter variants: %s; no more than %d are allowed.</translation>
        </message>
        <message>
            <source>Неподдерживаемый адрес &quot;%s&quot;: допускаются только адреса http:// и https://</source>
            <translation>Unsupported address &quot;%s&quot;: only http:// and https:// addresses are allowed</translation>
        </message>
        <message>
            <source>Не удалось инициализировать HTTP-клиент</source>
            <translation>Could not initialize the HTTP client</translation>
        </message>
        <message>
            <source>Загрузка прервана пользователем</source>
            <translation>Download aborted by the user</translation>
        </message>
        <message>
            <source>Сервер не ответил за отведенное время (%d мс)</source>
            <translation>The server did not respond within the allotted time (%d ms)</translation>
        </message>
        <message>
            <source>Ошибка соединения с сервером: %s</source>
            <translation>Error connecting to the server: %s</translation>
        </message>
        <message>
            <source>Ошибка соединения с сервером: запрос не завершен</source>
            <translation>Error connecting to the server: the request was not completed</translation>
        </message>
        <message>
            <source>Не удалось соединиться с сервером за отведенное время (%d мс)</source>
            <translation>Could not connect to the server within the allotted time (%d ms)</translation>
        </message>
        <message>
            <source>Сертификат сервера не прошел проверку: %s</source>
            <translation>The server certificate failed verification: %s</translation>
        </message>
        <message>
            <source>Сервер перенаправил запрос на недопустимый адрес (после https допускается только https): %s</source>
            <translation>The server redirected the request to a forbidden address (after https only https is allowed): %s</translation>
        </message>
        <message>
            <source>Сервер ответил ошибкой HTTP %d на запрос &quot;%s&quot;</source>
            <translation>The server responded with HTTP error %d to the request &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Языковый модуль больше %d МБ.</source>
            <translation>The language module is larger than %d MB.</translation>
        </message>
        <message>
            <source>Файл не является языковым модулем.</source>
            <translation>The file is not a language module.</translation>
        </message>
        <message>
            <source>Языковый модуль повреждён: сообщение %d не находится по своему тексту.</source>
            <translation>The language module is damaged: message %d cannot be found by its text.</translation>
        </message>
        <message>
            <source>Вкладка &quot;Схема&quot;</source>
            <translation>&quot;Layout&quot; Tab</translation>
        </message>
        <message>
            <source>Скрыть / показать вкладку &quot;Схема выпадения номеров&quot;</source>
            <translation>Hide / show the &quot;Number Layout&quot; tab</translation>
        </message>
        <message>
            <source>Пересчитать схему</source>
            <translation>Recalculate the layout</translation>
        </message>
        <message>
            <source>Пересчитать таблицы сравнения</source>
            <translation>Recalculate the comparison tables</translation>
        </message>
        <message>
            <source>Градиентная раскраска схемы</source>
            <translation>Gradient Layout Coloring</translation>
        </message>
        <message>
            <source>Градиентная раскраска схемы выпадения номеров</source>
            <translation>Gradient coloring of the number layout</translation>
        </message>
        <message>
            <source>Экспорт схемы в Microsoft Excel</source>
            <translation>Export Layout to Microsoft Excel</translation>
        </message>
        <message>
            <source>Некорректная длина окна схемы: %1</source>
            <translation>Invalid layout window length: %1</translation>
        </message>
        <message>
            <source>Всего сообщений: %d</source>
            <translation>Total messages: %d</translation>
        </message>
        <message>
            <source>Online каталог сценариев</source>
            <translation>Online Script Catalogue</translation>
        </message>
        <message>
            <source>Показать или скрыть online каталог сценариев</source>
            <translation>Show or hide the online script catalogue</translation>
        </message>
        <message>
            <source>Перезагрузить каталог с сервера</source>
            <translation>Reload the catalogue from the server</translation>
        </message>
        <message>
            <source>Скачать из каталога</source>
            <translation>Download from Catalogue</translation>
        </message>
        <message>
            <source>Скачать выбранный сценарий из online-каталога</source>
            <translation>Download the selected script from the online catalogue</translation>
        </message>
        <message>
            <source>Опубликовать</source>
            <translation>Publish</translation>
        </message>
        <message>
            <source>Опубликовать текущий сценарий в online-каталоге</source>
            <translation>Publish the current script in the online catalogue</translation>
        </message>
        <message>
            <source>Заменить выделенный сценарий в online-каталоге текущим</source>
            <translation>Replace the selected script in the online catalogue with the current one</translation>
        </message>
        <message>
            <source>Удалить выделенный сценарий из online-каталога</source>
            <translation>Delete the selected script from the online catalogue</translation>
        </message>
        <message>
            <source>Свойства сценария</source>
            <translation>Script Properties</translation>
        </message>
        <message>
            <source>Просмотр сведений о выделенном сценарии</source>
            <translation>View information about the selected script</translation>
        </message>
        <message>
            <source>Просмотр оценок</source>
            <translation>View Ratings</translation>
        </message>
        <message>
            <source>Просмотр оценок сценария пользователями</source>
            <translation>View user ratings of the script</translation>
        </message>
        <message>
            <source>Скрыть сценарий</source>
            <translation>Hide Script</translation>
        </message>
        <message>
            <source>Исключить сценарий из Вашего списка</source>
            <translation>Exclude the script from your list</translation>
        </message>
        <message>
            <source>Окно индикатора уже создано!</source>
            <translation>The progress window has already been created!</translation>
        </message>
        <message>
            <source>Запись №%d файла рейтинга повреждена.</source>
            <translation>Rating file record #%d is corrupted.</translation>
        </message>
        <message>
            <source>Запись №%d файла рейтинга повторяет комментарий &quot;%s&quot;.</source>
            <translation>Rating file record #%d repeats the comment &quot;%s&quot;.</translation>
        </message>
        <message>
            <source>Последняя запись файла рейтинга неполная (%d байт).</source>
            <translation>The last record of the rating file is incomplete (%d bytes).</translation>
        </message>
        <message>
            <source>Файл рейтинга был прочитан не полностью, и он не будет перезаписан, пока рейтинг не пересчитан.</source>
            <translation>The rating file was not read completely, and it will not be overwritten until the rating is recalculated.</translation>
        </message>
        <message>
            <source>Комментарий &quot;%s&quot; повторяется в рейтинге.</source>
            <translation>The comment &quot;%s&quot; is repeated in the rating.</translation>
        </message>
        <message>
            <source>Обновить рейтинг</source>
            <translation>Update Rating</translation>
        </message>
        <message>
            <source>Пересчитать рейтинг по текущим данным</source>
            <translation>Recalculate the rating from the current data</translation>
        </message>
        <message>
            <source>Добавить в сценарий</source>
            <translation>Add to Script</translation>
        </message>
        <message>
            <source>Добавить выделенные строки в сценарий</source>
            <translation>Add the selected lines to the script</translation>
        </message>
        <message>
            <source>Экспорт рейтинга в CSV-файл</source>
            <translation>Export Rating to CSV File</translation>
        </message>
        <message>
            <source>Сохранить строки рейтинга в текстовом файле CSV для других программ</source>
            <translation>Save the rating lines to a CSV text file for other programs</translation>
        </message>
        <message>
            <source>Ожидаемые значения совпадений</source>
            <translation>Expected Match Values</translation>
        </message>
        <message>
            <source>Абсолютные значения эффективности</source>
            <translation>Absolute Efficiency Values</translation>
        </message>
        <message>
            <source>Относительные значения эффективности</source>
            <translation>Relative Efficiency Values</translation>
        </message>
        <message>
            <source>Показывать расчетные значения количества совпадений</source>
            <translation>Show the calculated number of matches</translation>
        </message>
        <message>
            <source>Показывать абсолютные изменения эффективности ставок</source>
            <translation>Show absolute changes in stake efficiency</translation>
        </message>
        <message>
            <source>Показывать относительные изменения эффективности ставок</source>
            <translation>Show relative changes in stake efficiency</translation>
        </message>
        <message>
            <source>Суммарный профит по тиражам</source>
            <translation>Total Profit by Draws</translation>
        </message>
        <message>
            <source>График совпадений ставок</source>
            <translation>Stake Matches Graph</translation>
        </message>
        <message>
            <source>График профита ставок</source>
            <translation>Stake Profit Graph</translation>
        </message>
        <message>
            <source>Количество совпадений</source>
            <translation>Number of Matches</translation>
        </message>
        <message>
            <source>Загрузка файла регулярных ставок...</source>
            <translation>Loading the regular stakes file...</translation>
        </message>
        <message>
            <source>Ошибка чтения файла регулярных ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error reading the regular stakes file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Сохранение файла регулярных ставок...</source>
            <translation>Saving the regular stakes file...</translation>
        </message>
        <message>
            <source>Создание регулярных ставок...</source>
            <translation>Creating regular stakes...</translation>
        </message>
        <message>
            <source>Удаление регулярных ставок...</source>
            <translation>Deleting regular stakes...</translation>
        </message>
        <message>
            <source>Ошибка удаления регулярных ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error deleting regular stakes!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка создания ставки по регуляру!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error creating a stake from the regular!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Для теста нужно не менее двух тиражей в архиве!</source>
            <translation>The test needs at least two draws in the archive!</translation>
        </message>
        <message>
            <source>Количество тестов должно быть от 1 до %d!</source>
            <translation>The number of tests must be from 1 to %d!</translation>
        </message>
        <message>
            <source>Создание ставок по регулярным табличным ставкам...</source>
            <translation>Creating stakes from regular table stakes...</translation>
        </message>
        <message>
            <source>Ошибка добавления записи в файл ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error adding a record to the stakes file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Запись со индексом %d в файле данных не найдена!</source>
            <translation>Record with index %d not found in the data file!</translation>
        </message>
        <message>
            <source>Шаг %d вне пределов -69..69!</source>
            <translation>Step %d is out of range -69..69!</translation>
        </message>
        <message>
            <source>Введена некорректная комбинация!</source>
            <translation>Invalid combination entered!</translation>
        </message>
        <message>
            <source>Запись №%d файла регулярных ставок повреждена: %s.</source>
            <translation>Record #%d of the regular stakes file is corrupted: %s.</translation>
        </message>
        <message>
            <source>Запись №%d файла регулярных ставок повторяет комментарий &quot;%s&quot;.</source>
            <translation>Record #%d of the regular stakes file repeats the comment &quot;%s&quot;.</translation>
        </message>
        <message>
            <source>Последняя запись файла регулярных ставок неполная (%d байт).</source>
            <translation>The last record of the regular stakes file is incomplete (%d bytes).</translation>
        </message>
        <message>
            <source>Файл регулярных ставок был прочитан не полностью, и он не будет перезаписан, пока не будет прочитан целиком.</source>
            <translation>The regular stakes file was not read completely, and it will not be overwritten until it has been read in full.</translation>
        </message>
        <message>
            <source>Вкладка &quot;Регуляры&quot;</source>
            <translation>&quot;Regulars&quot; Tab</translation>
        </message>
        <message>
            <source>Скрыть / показать вкладку &quot;Регулярные ставки&quot;</source>
            <translation>Hide / show the &quot;Regular Stakes&quot; tab</translation>
        </message>
        <message>
            <source>Добавить регулярную ставку</source>
            <translation>Add Regular Stake</translation>
        </message>
        <message>
            <source>Добавить регулярную табличную ставку</source>
            <translation>Add a regular table stake</translation>
        </message>
        <message>
            <source>Удалить регулярную ставку</source>
            <translation>Delete Regular Stake</translation>
        </message>
        <message>
            <source>Удалить выделенные регулярные табличные ставки</source>
            <translation>Delete the selected regular table stakes</translation>
        </message>
        <message>
            <source>Сделать ставку по регуляру</source>
            <translation>Make Stake from Regular</translation>
        </message>
        <message>
            <source>Создать ставку по выделенному регуляру</source>
            <translation>Create a stake from the selected regular</translation>
        </message>
        <message>
            <source>Тест регуляров</source>
            <translation>Test Regulars</translation>
        </message>
        <message>
            <source>Тестирование регулярных ставок</source>
            <translation>Test regular stakes</translation>
        </message>
        <message>
            <source>Регуляры</source>
            <translation>Regulars</translation>
        </message>
        <message>
            <source>Тираж</source>
            <translation>Draw</translation>
        </message>
        <message>
            <source>Совпадений</source>
            <translation>Matches</translation>
        </message>
        <message>
            <source>Кол-во повторов</source>
            <translation>Repeats</translation>
        </message>
        <message>
            <source>Список тиражей</source>
            <translation>Draw List</translation>
        </message>
        <message>
            <source>Строка сценария не может содержать перевод строки</source>
            <translation>A script line cannot contain a line break</translation>
        </message>
        <message>
            <source>Загрузить сценарий из файла</source>
            <translation>Load a script from a file</translation>
        </message>
        <message>
            <source>Сохранить сценарий в файле</source>
            <translation>Save the script to a file</translation>
        </message>
        <message>
            <source>Добавить фильтры</source>
            <translation>Add Filters</translation>
        </message>
        <message>
            <source>Добавить новую команду в сценарий</source>
            <translation>Add a new command to the script</translation>
        </message>
        <message>
            <source>Добавить разделитель</source>
            <translation>Add Separator</translation>
        </message>
        <message>
            <source>Добавить разделитель в сценарий</source>
            <translation>Add a separator to the script</translation>
        </message>
        <message>
            <source>Добавить сценарий</source>
            <translation>Add Script</translation>
        </message>
        <message>
            <source>Добавить выбранный сценарий из файла в текущий сценарий</source>
            <translation>Add the selected script from a file to the current script</translation>
        </message>
        <message>
            <source>Клонировать</source>
            <translation>Clone</translation>
        </message>
        <message>
            <source>Добавить новую команду в сценарий и скопировать в нее данные из выделенной</source>
            <translation>Add a new command to the script and copy the data of the selected one into it</translation>
        </message>
        <message>
            <source>Редактировать выделенную команду</source>
            <translation>Edit the selected command</translation>
        </message>
        <message>
            <source>Удалить выделенные строки</source>
            <translation>Delete the selected lines</translation>
        </message>
        <message>
            <source>Удалить все</source>
            <translation>Delete All</translation>
        </message>
        <message>
            <source>Удалить весь сценарий</source>
            <translation>Delete the whole script</translation>
        </message>
        <message>
            <source>Переместить вверх</source>
            <translation>Move Up</translation>
        </message>
        <message>
            <source>Переместить выделенную строку вверх</source>
            <translation>Move the selected line up</translation>
        </message>
        <message>
            <source>Переместить вниз</source>
            <translation>Move Down</translation>
        </message>
        <message>
            <source>Переместить выделенную строку вниз</source>
            <translation>Move the selected line down</translation>
        </message>
        <message>
            <source>Прогноз</source>
            <translation>Forecast</translation>
        </message>
        <message>
            <source>Выполнить сценарий для текущего тиража и смещения</source>
            <translation>Run the script for the current draw and offset</translation>
        </message>
        <message>
            <source>Тест</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>Тестирование сценария на основе результатов предыдуших тиражей</source>
            <translation>Test the script on the results of previous draws</translation>
        </message>
        <message>
            <source>Стоп</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>Остановить выполнение сценария</source>
            <translation>Stop script execution</translation>
        </message>
        <message>
            <source>Журнал выполнения сценария</source>
            <translation>Script Execution Log</translation>
        </message>
        <message>
            <source>Создание подробного журнала выполнения сценария для анализа его работы</source>
            <translation>Create a detailed script execution log to analyze how it works</translation>
        </message>
        <message>
            <source>Удалить журналы выполнения сценариев</source>
            <translation>Delete Script Logs</translation>
        </message>
        <message>
            <source>Удалить файлы журналов выполнения сценария</source>
            <translation>Delete the script execution log files</translation>
        </message>
        <message>
            <source>Остановить выполнение сценария?</source>
            <translation>Stop the script?</translation>
        </message>
        <message>
            <source>Выполнение сценария...</source>
            <translation>Running the script...</translation>
        </message>
        <message>
            <source>Строк журнала не записано: %d.</source>
            <translation>Log lines not written: %d.</translation>
        </message>
        <message>
            <source>Сценарий завершен!</source>
            <translation>Script finished!</translation>
        </message>
        <message>
            <source>Выполнение строки %.3d: &quot;%s&quot;</source>
            <translation>Running line %.3d: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Фильтр &quot;%s&quot; сортирует таблицу по столбцу &quot;%s&quot;, который читает тираж, проверяемый тестом. В тесте такой фильтр не применяется!</source>
            <translation>Filter &quot;%s&quot; sorts the table by column &quot;%s&quot;, which reads the draw being checked by the test. Such a filter is not applied in the test!</translation>
        </message>
        <message>
            <source>Создание всех вариантов фильтров...</source>
            <translation>Creating all filter variants...</translation>
        </message>
        <message>
            <source>Создано %d вариантов фильтров.</source>
            <translation>Created %d filter variants.</translation>
        </message>
        <message>
            <source>{ERROR} Фильтры не применялись!</source>
            <translation>{ERROR} Filters were not applied!</translation>
        </message>
        <message>
            <source>Создание начального списка комбинаций...</source>
            <translation>Creating the initial combination list...</translation>
        </message>
        <message>
            <source>Количество комбинаций в списке: %d</source>
            <translation>Combinations in the list: %d</translation>
        </message>
        <message>
            <source>Применение набора фильтров %.3d: &quot;%s&quot;</source>
            <translation>Applying filter set %.3d: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Фильтр %d из %d: %s</source>
            <translation>Filter %d of %d: %s</translation>
        </message>
        <message>
            <source>Анализ тиражей и расчет статистики &quot;%s&quot; для выборки в %d тиражей...</source>
            <translation>Analyzing draws and calculating statistic &quot;%s&quot; for a sample of %d draws...</translation>
        </message>
        <message>
            <source>Метод расчета статистики &quot;%s&quot; на найден!<byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>Возможно, Вы отключили данных метод расчета либо использовали сценарий от другой модификации программы.</source>
            <translation>Statistic method &quot;%s&quot; was not found!<byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>You may have disabled this statistic method or used a script from another edition of the program.</translation>
        </message>
        <message>
            <source>Некорректное описание фильтра: %s!</source>
            <translation>Invalid filter description: %s!</translation>
        </message>
        <message>
            <source>### ЗАПУСК СЦЕНАРИЯ ##########################################################################</source>
            <translation>### SCRIPT START #############################################################################</translation>
        </message>
        <message>
            <source>### ЗАВЕРШЕНИЕ СЦЕНАРИЯ ######################################################################</source>
            <translation>### SCRIPT END ###############################################################################</translation>
        </message>
        <message>
            <source>### ВЫПОЛНЕНИЕ СЦЕНАРИЯ ПРЕРВАНО #############################################################</source>
            <translation>### SCRIPT EXECUTION ABORTED #################################################################</translation>
        </message>
        <message>
            <source>=== Выполнение сценария для смещения %.6d ==================================================</source>
            <translation>=== Running the script for offset %.6d =====================================================</translation>
        </message>
        <message>
            <source>Ошибка записи журнала: %s!</source>
            <translation>Error writing the log: %s!</translation>
        </message>
        <message>
            <source>{*} Добавление ставки, режим: &quot;%s&quot;</source>
            <translation>{*} Adding a stake, mode: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>{!} Сценарий остановлен!</source>
            <translation>{!} Script stopped!</translation>
        </message>
        <message>
            <source>Выполнение сценария прервано, т.к. после применения всех фильтров в списке комбинаций их осталось более одной: %d!<byte value="xd"/><byte value="xd"/>Фильтры: %s</source>
            <translation>Script execution was aborted because more than one combination remained in the combination list after applying all filters: %d!<byte value="xd"/><byte value="xd"/>Filters: %s</translation>
        </message>
        <message>
            <source>{-} Ставка игнорирована!</source>
            <translation>{-} Stake ignored!</translation>
        </message>
        <message>
            <source>{-} Ставка на тираж %d не добавлена, так как уже имеется в списке ставок: [%s]</source>
            <translation>{-} The stake on draw %d was not added because it is already in the stake list: [%s]</translation>
        </message>
        <message>
            <source>{+} Ставка на тираж %d добавлена в список ставок: [%s]</source>
            <translation>{+} The stake on draw %d was added to the stake list: [%s]</translation>
        </message>
        <message>
            <source>{#} Системная игра для %d чисел [ОШИБКА]: &quot;%s&quot;</source>
            <translation>{#} System play for %d numbers [ERROR]: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>{#} Системная игра для %d чисел [все система]: загружен файл &quot;%s&quot;</source>
            <translation>{#} System play for %d numbers [whole system]: loaded file &quot;%s&quot;</translation>
        </message>
        <message>
            <source>{#} Системная игра для %d чисел [система * комбинации]: загружен файл &quot;%s&quot;</source>
            <translation>{#} System play for %d numbers [system * combinations]: loaded file &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Для данного вида статистики не доступен режим выделения по списку значений!</source>
            <translation>Selection by a list of values is not available for this type of statistic!</translation>
        </message>
        <message>
            <source>&quot;%s&quot; не является файлом.</source>
            <translation>&quot;%s&quot; is not a file.</translation>
        </message>
        <message>
            <source>Файл &quot;%s&quot; слишком велик (более %d байт).</source>
            <translation>File &quot;%s&quot; is too large (more than %d bytes).</translation>
        </message>
        <message>
            <source>Подпись %s &quot;%s&quot; не получена, обновление без подписи не принимается.<byte value="xd"/>%s</source>
            <translation>The signature of the %s &quot;%s&quot; was not received; an unsigned update is not accepted.<byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Неверная подпись %s &quot;%s&quot;: файл не от издателя программы или повреждён, обновление отклонено.</source>
            <translation>Bad signature of the %s &quot;%s&quot;: the file is not from the program's publisher or is damaged; the update is refused.</translation>
        </message>
        <message>
            <source>&lt; Описание обновления не доступно &gt;</source>
            <translation>&lt; Update description not available &gt;</translation>
        </message>
        <message>
            <source>Версия обновления &quot;%s&quot; не новее версии программы &quot;%s&quot;: обновление отклонено.</source>
            <translation>Update version &quot;%s&quot; is not newer than the program version &quot;%s&quot;: update refused.</translation>
        </message>
        <message>
            <source>Описание обновления не указывает размер и контрольную сумму SHA-256 пакета (&quot;DownloadSize&quot;, &quot;ChecksumSHA256&quot;): обновление отклонено.</source>
            <translation>The update description does not give the package's size and SHA-256 checksum (&quot;DownloadSize&quot;, &quot;ChecksumSHA256&quot;): update refused.</translation>
        </message>
        <message>
            <source>Поиск доступных обновлений...</source>
            <translation>Looking for available updates...</translation>
        </message>
        <message>
            <source>описания обновления</source>
            <translation>update description</translation>
        </message>
        <message>
            <source>Адрес службы обновлений не задан (параметр &quot;UpdateService&quot; раздела &quot;NETWORK&quot;), обновления не проверяются.</source>
            <translation>The update service address is not set (the &quot;UpdateService&quot; setting of the &quot;NETWORK&quot; section); updates are not checked.</translation>
        </message>
        <message>
            <source>Ошибка поиска обновлений!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error looking for updates!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Обновлений не найдено!</source>
            <translation>No updates found!</translation>
        </message>
        <message>
            <source>Ошибка системы самообновления программы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Self-update system error!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Размер скачанного файла (%d байт) не совпадает с указанным в описании обновления (%d байт).</source>
            <translation>The size of the downloaded file (%d bytes) differs from the one given in the update description (%d bytes).</translation>
        </message>
        <message>
            <source>Неверная контрольная сумма скачанного файла.</source>
            <translation>Wrong checksum of the downloaded file.</translation>
        </message>
        <message>
            <source>Контрольная сумма SHA-256 скачанного файла не совпадает с указанной в описании обновления: файл не тот, что подписан для этой версии.</source>
            <translation>The SHA-256 checksum of the downloaded file differs from the one given in the update description: it is not the file signed for this version.</translation>
        </message>
        <message>
            <source>Не удалось запустить &quot;%s&quot;: %s</source>
            <translation>Could not start &quot;%s&quot;: %s</translation>
        </message>
        <message>
            <source>Программа &quot;%s&quot; не завершилась за %d с.</source>
            <translation>Program &quot;%s&quot; did not finish within %d s.</translation>
        </message>
        <message>
            <source>Программа &quot;%s&quot; завершилась аварийно.</source>
            <translation>Program &quot;%s&quot; crashed.</translation>
        </message>
        <message>
            <source>Программа &quot;%s&quot; завершилась с кодом %d.</source>
            <translation>Program &quot;%s&quot; exited with code %d.</translation>
        </message>
        <message>
            <source>&quot;%s&quot; не является обычным файлом.</source>
            <translation>&quot;%s&quot; is not a regular file.</translation>
        </message>
        <message>
            <source>Загрузка и установка обновления &quot;%s&quot;...</source>
            <translation>Downloading and installing update &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Не удалось удалить каталог &quot;%s&quot;</source>
            <translation>Could not delete folder &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Сообщения</source>
            <translation>Messages</translation>
        </message>
        <message>
            <source>Копирование &quot;%s&quot;</source>
            <translation>Copying &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Прежние файлы программы восстановлены не полностью:</source>
            <translation>The previous program files were not fully restored:</translation>
        </message>
        <message>
            <source>Ошибка установки обновления!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Update installation error!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Установка обновления &quot;%s&quot; успешно выполнена.<byte value="xd"/><byte value="xd"/>Для завершения установки необходимо перезапустить программу!</source>
            <translation>Update &quot;%s&quot; was installed successfully.<byte value="xd"/><byte value="xd"/>Restart the program to complete the installation!</translation>
        </message>
        <message>
            <source>Временные файлы обновления удалить не удалось:<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Could not delete the temporary update files:<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Загрузка файла ставок...</source>
            <translation>Loading the stakes file...</translation>
        </message>
        <message>
            <source>Ошибка чтения файла ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error reading the stakes file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка записи в файл ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error writing to the stakes file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Создание ставки...</source>
            <translation>Creating a stake...</translation>
        </message>
        <message>
            <source>Создание ставок...</source>
            <translation>Creating stakes...</translation>
        </message>
        <message>
            <source>Будет сделано ставок: %s на общую сумму %.2f.<byte value="xd"/><byte value="xd"/>Продолжить?</source>
            <translation>Stakes to be made: %s for a total amount of %.2f.<byte value="xd"/><byte value="xd"/>Continue?</translation>
        </message>
        <message>
            <source>Удаление ставок...</source>
            <translation>Deleting stakes...</translation>
        </message>
        <message>
            <source>Удалить все записи (всего будет удалено %d записи(ей))?</source>
            <translation>Delete all records (%d record(s) will be deleted in total)?</translation>
        </message>
        <message>
            <source>Файл ставок не открыт!</source>
            <translation>The stakes file is not open!</translation>
        </message>
        <message>
            <source>Проверка результатов ставок...</source>
            <translation>Checking stake results...</translation>
        </message>
        <message>
            <source>Ошибка проверки ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error checking stakes!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Записей файла ставок, которые не удалось прочитать: %d (первая - №%d); они не проверены.</source>
            <translation>Stakes file records that could not be read: %d (first: #%d); they were not checked.</translation>
        </message>
        <message>
            <source>Проверка ставок завершена. Проверено ставок: %d</source>
            <translation>Stake check completed. Stakes checked: %d</translation>
        </message>
        <message>
            <source>Файлы журналов не найдены!</source>
            <translation>No log files found!</translation>
        </message>
        <message>
            <source>Поиск файлов журналов...</source>
            <translation>Searching for log files...</translation>
        </message>
        <message>
            <source>Удаление журналов ставок</source>
            <translation>Deleting Stake Logs</translation>
        </message>
        <message>
            <source>Тираж № %s. Ставка: &quot;%s&quot; [%s] {%d}. Результаты тиража: [%s]. Совпадений: %d. Профит: %.2f.</source>
            <translation>Draw No. %s. Stake: &quot;%s&quot; [%s] {%d}. Draw results: [%s]. Matches: %d. Profit: %.2f.</translation>
        </message>
        <message>
            <source>Ошибка записи в файл &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error writing to file &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка удаления файла &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error deleting file &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Сделать ставку</source>
            <translation>Make Stake</translation>
        </message>
        <message>
            <source>Сделать ставку на выделенную комбинацию списка (то же делает двойной щелчок по ней)</source>
            <translation>Make a stake on the selected combination of the list (double-clicking it does the same)</translation>
        </message>
        <message>
            <source>Сделать случайную ставку</source>
            <translation>Make Random Stake</translation>
        </message>
        <message>
            <source>Сделать ставку на случайно выбранную комбинацию списка</source>
            <translation>Make a stake on a randomly chosen combination of the list</translation>
        </message>
        <message>
            <source>Сделать ставки для выделенных комбинаций</source>
            <translation>Make Stakes for Selected Combinations</translation>
        </message>
        <message>
            <source>Сделать по ставке на каждую выделенную комбинацию списка</source>
            <translation>Make one stake on each selected combination of the list</translation>
        </message>
        <message>
            <source>Сделать ставки для всех комбинаций</source>
            <translation>Make Stakes for All Combinations</translation>
        </message>
        <message>
            <source>Сделать по ставке на каждую комбинацию списка</source>
            <translation>Make one stake on each combination of the list</translation>
        </message>
        <message>
            <source>Удалить ставку</source>
            <translation>Delete Stake</translation>
        </message>
        <message>
            <source>Удалить выделенные ставки из файла ставок</source>
            <translation>Delete the selected stakes from the stakes file</translation>
        </message>
        <message>
            <source>Удалить по условию</source>
            <translation>Delete by Condition</translation>
        </message>
        <message>
            <source>Удалить проверенные ставки по условию на количество совпадений</source>
            <translation>Delete checked stakes by a condition on the number of matches</translation>
        </message>
        <message>
            <source>Удалить все ставки</source>
            <translation>Delete All Stakes</translation>
        </message>
        <message>
            <source>Удалить все ставки из файла ставок</source>
            <translation>Delete all stakes from the stakes file</translation>
        </message>
        <message>
            <source>Проверить ставки</source>
            <translation>Check Stakes</translation>
        </message>
        <message>
            <source>Выполнить проверку ставок по архиву тиражей</source>
            <translation>Check the stakes against the draw archive</translation>
        </message>
        <message>
            <source>Прокручивать список при добавлении</source>
            <translation>Scroll List When Adding</translation>
        </message>
        <message>
            <source>Прокручивать список ставок при добавлении новой ставки</source>
            <translation>Scroll the stake list when a new stake is added</translation>
        </message>
        <message>
            <source>Журналы ставок</source>
            <translation>Stake Logs</translation>
        </message>
        <message>
            <source>Создавать текстовые файлы журналов ставок</source>
            <translation>Create text log files of stakes</translation>
        </message>
        <message>
            <source>Удалить журналы ставок</source>
            <translation>Delete Stake Logs</translation>
        </message>
        <message>
            <source>Удалить имеющиеся файлы журналов ставок</source>
            <translation>Delete the existing stake log files</translation>
        </message>
        <message>
            <source>Проверять ставки после каждой строки сценария</source>
            <translation>Check Stakes After Each Script Line</translation>
        </message>
        <message>
            <source>Проверять ставки по архиву тиражей после выполнения каждой строки сценария</source>
            <translation>Check the stakes against the draw archive after each script line is run</translation>
        </message>
        <message>
            <source>Файл ставок имеет неизвестный формат. Он оставлен без изменений.</source>
            <translation>The stakes file has an unknown format. It has been left unchanged.</translation>
        </message>
        <message>
            <source>Ошибка создания временного файла ставок %s!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error creating the temporary stakes file %s!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка переименования / удаления временного файла ставок %s!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error renaming / deleting the temporary stakes file %s!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Запись ставки содержит недопустимые значения и не может быть сохранена!</source>
            <translation>The stake record contains invalid values and cannot be saved!</translation>
        </message>
        <message>
            <source>Файл ставок имеет неизвестный формат. Он сохранен под именем &quot;%s&quot;, работа продолжается с новым пустым файлом ставок.</source>
            <translation>The stakes file has an unknown format. It has been saved as &quot;%s&quot;; work continues with a new empty stakes file.</translation>
        </message>
        <message>
            <source>Файл ставок оканчивается неполной записью (%d байт); она отброшена, остальные ставки (%d) сохранены.</source>
            <translation>The stakes file ends with an incomplete record (%d bytes); it was discarded, the other stakes (%d) were kept.</translation>
        </message>
        <message>
            <source>Фильтр &quot;%s&quot; читает отклонение от нормы, а файл сравнения с полным набором для метода &quot;%s&quot; не получен!</source>
            <translation>Filter &quot;%s&quot; reads the deviation from the norm, but the comparison file with the full set for method &quot;%s&quot; was not obtained!</translation>
        </message>
        <message>
            <source>Пересчитать статистику по выбранным параметрам</source>
            <translation>Recalculate the statistics with the selected parameters</translation>
        </message>
        <message>
            <source>Использовать сравнение с полным набором комбинаций</source>
            <translation>Use Comparison with the Full Combination Set</translation>
        </message>
        <message>
            <source>Сравнивать значения окна с их долей в полном наборе комбинаций (столбцы &quot;Норма&quot; и &quot;Отклонение&quot;)</source>
            <translation>Compare the window values with their share in the full combination set (&quot;Norm&quot; and &quot;Deviation&quot; columns)</translation>
        </message>
        <message>
            <source>График идеального распределения</source>
            <translation>Ideal Distribution Graph</translation>
        </message>
        <message>
            <source>Показывать на графике распределение значений в полном наборе комбинаций</source>
            <translation>Show the distribution of values in the full combination set on the graph</translation>
        </message>
        <message>
            <source>В списке комбинаций оставить комбинации с выделенными характеристиками</source>
            <translation>Keep combinations with the selected characteristics in the combination list</translation>
        </message>
        <message>
            <source>Из списка комбинаций удалить комбинации с выделенными характеристиками</source>
            <translation>Delete combinations with the selected characteristics from the combination list</translation>
        </message>
        <message>
            <source>Избранные статистики</source>
            <translation>Favorite Statistics</translation>
        </message>
        <message>
            <source>Настройка списка избранных видов статистики (фильтров)</source>
            <translation>Configure the list of favorite statistic types (filters)</translation>
        </message>
        <message>
            <source>Все доступные статистики</source>
            <translation>All Available Statistics</translation>
        </message>
        <message>
            <source>Отображать все доступные виды статистики (фильтры)</source>
            <translation>Show all available statistic types (filters)</translation>
        </message>
        <message>
            <source>Описание статистики</source>
            <translation>Statistic Description</translation>
        </message>
        <message>
            <source>Сведения о выбранном методе расчета статистики</source>
            <translation>Information about the selected statistic method</translation>
        </message>
        <message>
            <source>Метода &quot;%s&quot; больше нет; выбран метод &quot;%s&quot;.</source>
            <translation>Method &quot;%s&quot; no longer exists; method &quot;%s&quot; has been selected.</translation>
        </message>
        <message>
            <source>Анализ тиражей и расчет статистики...</source>
            <translation>Analyzing draws and calculating statistics...</translation>
        </message>
        <message>
            <source>Для сравнения с полным набором комбинаций сначала будут созданы недостающие файлы (%d). Это может занять несколько минут.<byte value="xd"/><byte value="xd"/>Продолжить?</source>
            <translation>To compare with the full combination set, the missing files (%d) will be created first. This may take several minutes.<byte value="xd"/><byte value="xd"/>Continue?</translation>
        </message>
        <message>
            <source>Создание графиков...</source>
            <translation>Creating graphs...</translation>
        </message>
        <message>
            <source>Выводы по пройденным проходам: прервано после %d из %d проходов.</source>
            <translation>Verdicts on the passes done: stopped after %d of %d passes.</translation>
        </message>
        <message>
            <source>Испытано вариантов: %d; лучше случайного после поправки на их число: %d. Лучший: строка %d, вариант %d (p = %s, с поправкой %s).</source>
            <translation>Variants tried: %d; better than chance after the correction for their number: %d. Best: line %d, variant %d (p = %s, adjusted %s).</translation>
        </message>
        <message>
            <source>Выбор по прошлому: по первым %d проходам выбран вариант %d строки %d (p = %s). Проверка на следующих %d проходах, которых выбор не видел: тираж сохранен %d раз, ожидалось случайно %s, p = %s: %s.</source>
            <translation>Choice by the past: on the first %d passes variant %d of line %d was chosen (p = %s). Check on the next %d passes, which the choice never saw: the draw survived %d times, %s expected by chance, p = %s: %s.</translation>
        </message>
        <message>
            <source>Выбор по прошлому не проверен: после %d проходов выбора не осталось проходов для проверки.</source>
            <translation>Choice by the past not checked: after %d passes of choice no pass was left to check it on.</translation>
        </message>
        <message>
            <source>Уровень значимости: %s. p с поправкой: метод Холма по всем строкам отчета.</source>
            <translation>Significance level: %s. Adjusted p: Holm's method over every row of the report.</translation>
        </message>
        <message>
            <source>Строка</source>
            <translation>Line</translation>
        </message>
        <message>
            <source>Вариант</source>
            <translation>Variant</translation>
        </message>
        <message>
            <source>Проходов</source>
            <translation>Passes</translation>
        </message>
        <message>
            <source>Средний размер списка</source>
            <translation>Average list size</translation>
        </message>
        <message>
            <source>Тираж сохранен</source>
            <translation>Draw kept</translation>
        </message>
        <message>
            <source>Ожидалось случайно</source>
            <translation>Expected by chance</translation>
        </message>
        <message>
            <source>p-значение</source>
            <translation>p-value</translation>
        </message>
        <message>
            <source>p с поправкой</source>
            <translation>adjusted p</translation>
        </message>
        <message>
            <source>Вывод</source>
            <translation>Verdict</translation>
        </message>
        <message>
            <source>Сервер не прислал список комбинаций системы.</source>
            <translation>The server did not send the system's combination list.</translation>
        </message>
        <message>
            <source>Сервер не присвоил системе номер (ответ: %d).</source>
            <translation>The server did not assign a number to the system (response: %d).</translation>
        </message>
        <message>
            <source>Сервер не подтвердил удаление системы.</source>
            <translation>The server did not confirm the deletion of the system.</translation>
        </message>
        <message>
            <source>Системная игра</source>
            <translation>System Play</translation>
        </message>
        <message>
            <source>Включить или выключить список систем</source>
            <translation>Turn the system list on or off</translation>
        </message>
        <message>
            <source>Перезагрузить список с сервера</source>
            <translation>Reload the list from the server</translation>
        </message>
        <message>
            <source>Загрузить</source>
            <translation>Download</translation>
        </message>
        <message>
            <source>Загрузить выделенные системы</source>
            <translation>Download the selected systems</translation>
        </message>
        <message>
            <source>Добавить свою систему в список</source>
            <translation>Add your own system to the list</translation>
        </message>
        <message>
            <source>Свойства</source>
            <translation>Properties</translation>
        </message>
        <message>
            <source>Просмотр / редактирование свойств системы</source>
            <translation>View / edit system properties</translation>
        </message>
        <message>
            <source>Удалить свои системы из списка</source>
            <translation>Delete your own systems from the list</translation>
        </message>
        <message>
            <source>Построить систему</source>
            <translation>Build System</translation>
        </message>
        <message>
            <source>Построить систему (покрытие) для заданного количества чисел и сохранить её на компьютере</source>
            <translation>Build a system (covering) for the specified quantity of numbers and save it on the computer</translation>
        </message>
        <message>
            <source>Cистемная игра по списку системы</source>
            <translation>System Play by System List</translation>
        </message>
        <message>
            <source>Системная игра по всем комбинациям выбранной системы (даже если их нет в списке комбинаций)</source>
            <translation>System play on all combinations of the selected system (even if they are not in the combination list)</translation>
        </message>
        <message>
            <source>Cистемная игра по списку комбинаций</source>
            <translation>System Play by Combination List</translation>
        </message>
        <message>
            <source>Системная игра только по комбинациям, которые есть и в системе и в списке комбинаций</source>
            <translation>System play only on combinations that are both in the system and in the combination list</translation>
        </message>
        <message>
            <source>Системы</source>
            <translation>Systems</translation>
        </message>
        <message>
            <source>Загрузка списка систем...</source>
            <translation>Loading the system list...</translation>
        </message>
        <message>
            <source>Ошибка загрузки списка систем!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error loading the list of systems!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Список систем не доступен!</source>
            <translation>The system list is not available!</translation>
        </message>
        <message>
            <source>Ошибка загрузки системы #%d!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error loading system #%d!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Загрузка &quot;%s&quot;...</source>
            <translation>Loading &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Сохранение &quot;%s&quot;...</source>
            <translation>Saving &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Ошибка добавления системы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error adding the system!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Не удалось открыть файл &quot;%s&quot;!</source>
            <translation>Could not open file &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Ошибка изменения системы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error changing the system!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Вы можете удалять только свои системы!</source>
            <translation>You can only delete your own systems!</translation>
        </message>
        <message>
            <source>Вы действительно хотите удалить систему &quot;%s&quot;?</source>
            <translation>Do you really want to delete the system &quot;%s&quot;?</translation>
        </message>
        <message>
            <source>Удаление &quot;%s&quot;...</source>
            <translation>Deleting &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Ошибка удаления системы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error deleting the system!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Статьи на сайте автора - для начинающих и не только</source>
            <translation>Articles on the author's website - for beginners and more</translation>
        </message>
        <message>
            <source>Блог</source>
            <translation>Blog</translation>
        </message>
        <message>
            <source>Канал на YouTube</source>
            <translation>YouTube Channel</translation>
        </message>
        <message>
            <source>Группа в соцсети &quot;В Контакте&quot;</source>
            <translation>Group on the &quot;VKontakte&quot; social network</translation>
        </message>
        <message>
            <source>Группа в соцсети &quot;Однокласники&quot;</source>
            <translation>Group on the &quot;Odnoklassniki&quot; social network</translation>
        </message>
        <message>
            <source>Канал в Telegram - новости проекта</source>
            <translation>Telegram Channel - project news</translation>
        </message>
        <message>
            <source>Количество повторов в зависимости от тиража</source>
            <translation>Repeats by Draw</translation>
        </message>
        <message>
            <source>Количество повторов в зависимости от тиража: сколько предыдущих тиражей совпадают с каждым тиражом в 1, 2, 3 ... числах</source>
            <translation>Repeats by draw: how many previous draws match each draw in 1, 2, 3 ... numbers</translation>
        </message>
        <message>
            <source>Распределение сумм тиражей и всех возможных комбинаций</source>
            <translation>Distribution of sums of draws and of all possible combinations</translation>
        </message>
        <message>
            <source>Распределение сумм всех возможных комбинаций и архива тиражей одновременно</source>
            <translation>Sum distribution of all possible combinations and of the draw archive at the same time</translation>
        </message>
        <message>
            <source>Выход</source>
            <translation>Exit</translation>
        </message>
        <message>
            <source>Завершить работу программы</source>
            <translation>Quit the program</translation>
        </message>
        <message>
            <source>Справка</source>
            <translation>Help</translation>
        </message>
        <message>
            <source>Вызов файла справки</source>
            <translation>Open the help file</translation>
        </message>
        <message>
            <source>Справочная информация</source>
            <translation>Help Information</translation>
        </message>
        <message>
            <source>Показать окно справочной информации для начинающих</source>
            <translation>Show the help window for beginners</translation>
        </message>
        <message>
            <source>Параметры</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>Параметры системы</source>
            <translation>Program Settings</translation>
        </message>
        <message>
            <source>Сетевые службы</source>
            <translation>Network services</translation>
        </message>
        <message>
            <source>Адреса сетевых служб и файл сертификатов</source>
            <translation>Addresses of the network services and the certificate file</translation>
        </message>
        <message>
            <source>Формулы шинковки</source>
            <translation>Shredding Formulas</translation>
        </message>
        <message>
            <source>Редактирование формул для методов шинковки</source>
            <translation>Edit formulas for shredding methods</translation>
        </message>
        <message>
            <source>О программе</source>
            <translation>About</translation>
        </message>
        <message>
            <source>Информация о программе</source>
            <translation>About the program</translation>
        </message>
        <message>
            <source>Сбросить все</source>
            <translation>Clear All</translation>
        </message>
        <message>
            <source>Снять отметки со всех фильтров</source>
            <translation>Uncheck all filters</translation>
        </message>
        <message>
            <source>Выбрать все</source>
            <translation>Select All</translation>
        </message>
        <message>
            <source>Поставить отметки у всех фильтров</source>
            <translation>Check all filters</translation>
        </message>
        <message>
            <source>Сбросить группу</source>
            <translation>Clear Group</translation>
        </message>
        <message>
            <source>Снять отметки со всех фильтров группы</source>
            <translation>Uncheck all filters of the group</translation>
        </message>
        <message>
            <source>Выбрать группу</source>
            <translation>Select Group</translation>
        </message>
        <message>
            <source>Поставить отметки у всех фильтров группы</source>
            <translation>Check all filters of the group</translation>
        </message>
        <message>
            <source>Переименовать</source>
            <translation>Rename</translation>
        </message>
        <message>
            <source>Переименовать фильтр</source>
            <translation>Rename the filter</translation>
        </message>
        <message>
            <source>Вернуть</source>
            <translation>Restore</translation>
        </message>
        <message>
            <source>Вернуть наименование &quot;по умолчанию&quot;</source>
            <translation>Restore the &quot;default&quot; name</translation>
        </message>
        <message>
            <source>Описание</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Справочная информация о выделенном методе расчета статистики</source>
            <translation>Help on the selected statistic method</translation>
        </message>
        <message>
            <source>Импорт названий</source>
            <translation>Import Names</translation>
        </message>
        <message>
            <source>Импорт названий фильтров из файла</source>
            <translation>Import filter names from a file</translation>
        </message>
        <message>
            <source>Экспорт названий</source>
            <translation>Export Names</translation>
        </message>
        <message>
            <source>Экспорт названий фильтров в файл</source>
            <translation>Export filter names to a file</translation>
        </message>
        <message>
            <source>Добавление мультиставки</source>
            <translation>Add Multi-Stake</translation>
        </message>
        <message>
            <source>Номер тиража</source>
            <translation>Draw number</translation>
        </message>
        <message>
            <source>Количество тиражей, на которые нужно сделать ставку (начиная с указанного)</source>
            <translation>Number of draws to make a stake on (starting from the specified one)</translation>
        </message>
        <message>
            <source>Комментарий к ставке</source>
            <translation>Stake comment</translation>
        </message>
        <message>
            <source>Номер тиража:</source>
            <translation>Draw number:</translation>
        </message>
        <message>
            <source>Кол-во тиражей:</source>
            <translation>Number of draws:</translation>
        </message>
        <message>
            <source>Комментарий к ставке:</source>
            <translation>Stake comment:</translation>
        </message>
        <message>
            <source>Формула 1:</source>
            <translation>Formula 1:</translation>
        </message>
        <message>
            <source>Формула 2:</source>
            <translation>Formula 2:</translation>
        </message>
        <message>
            <source>Формула 3:</source>
            <translation>Formula 3:</translation>
        </message>
        <message>
            <source>Добавление ставки</source>
            <translation>Add Stake</translation>
        </message>
        <message>
            <source>Номер первого тиража</source>
            <translation>Number of the first draw</translation>
        </message>
        <message>
            <source>Введите числа, разделенные точкой с запятой или запятой</source>
            <translation>Enter numbers separated by semicolons or commas</translation>
        </message>
        <message>
            <source>Сумма введенных чисел</source>
            <translation>Sum of the entered numbers</translation>
        </message>
        <message>
            <source>Ставка:</source>
            <translation>Stake:</translation>
        </message>
        <message>
            <source>Сумма:</source>
            <translation>Sum:</translation>
        </message>
        <message>
            <source>Удаление по условию</source>
            <translation>Delete by Condition</translation>
        </message>
        <message>
            <source>Режим сравнения с количеством совпадений</source>
            <translation>Comparison mode for the number of matches</translation>
        </message>
        <message>
            <source>Удалить ставки</source>
            <translation>Delete stakes</translation>
        </message>
        <message>
            <source>Отменить операцию и закрыть окно</source>
            <translation>Cancel the operation and close the window</translation>
        </message>
        <message>
            <source>Выберите условие:</source>
            <translation>Select a condition:</translation>
        </message>
        <message>
            <source>Система</source>
            <translation>System</translation>
        </message>
        <message>
            <source>Открыть ссылку в браузере</source>
            <translation>Open Link in Browser</translation>
        </message>
        <message>
            <source>Копировать в буфер обмена</source>
            <translation>Copy to Clipboard</translation>
        </message>
        <message>
            <source>Вставить из буфера обмена</source>
            <translation>Paste from Clipboard</translation>
        </message>
        <message>
            <source>Загрузить из файла</source>
            <translation>Load from File</translation>
        </message>
        <message>
            <source>Сохранить в файле</source>
            <translation>Save to File</translation>
        </message>
        <message>
            <source>Наименование:</source>
            <translation>Name:</translation>
        </message>
        <message>
            <source>Автор:</source>
            <translation>Author:</translation>
        </message>
        <message>
            <source>Ссылка:</source>
            <translation>Link:</translation>
        </message>
        <message>
            <source>Описание:</source>
            <translation>Description:</translation>
        </message>
        <message>
            <source>Числа:</source>
            <translation>Numbers:</translation>
        </message>
        <message>
            <source>Длина:</source>
            <translation>Length:</translation>
        </message>
        <message>
            <source>Блок:</source>
            <translation>Block:</translation>
        </message>
        <message>
            <source>Комбинаций:</source>
            <translation>Combinations:</translation>
        </message>
        <message>
            <source>Создана:</source>
            <translation>Created:</translation>
        </message>
        <message>
            <source>Загрузок:</source>
            <translation>Downloads:</translation>
        </message>
        <message>
            <source>Последняя:</source>
            <translation>Last:</translation>
        </message>
        <message>
            <source>Список комбинаций:</source>
            <translation>Combination list:</translation>
        </message>
        <message>
            <source>Добавление регулярной ставки</source>
            <translation>Add Regular Stake</translation>
        </message>
        <message>
            <source>Использовать постоянную стартовую комбинацию:</source>
            <translation>Use a fixed starting combination:</translation>
        </message>
        <message>
            <source>Использовать данные предыдущего тиража</source>
            <translation>Use the data of the previous draw</translation>
        </message>
        <message>
            <source>Шаг изменения элементов комбинации</source>
            <translation>Step by which the combination elements change</translation>
        </message>
        <message>
            <source>Шаг:</source>
            <translation>Step:</translation>
        </message>
        <message>
            <source>{...Выделенные комбинации...}</source>
            <translation>{...Selected combinations...}</translation>
        </message>
        <message>
            <source>Необходимо ввести комментарий!</source>
            <translation>You must enter a comment!</translation>
        </message>
        <message>
            <source>Запись с таким комментарией уже присутствует в списке!<byte value="xd"/>Выберите другой комментарий.</source>
            <translation>A record with this comment is already in the list!<byte value="xd"/>Choose another comment.</translation>
        </message>
        <message>
            <source>Запись с комментарием &quot;%s&quot; уже присутствует в списке!<byte value="xd"/>Выберите другой комментарий.</source>
            <translation>A record with the comment &quot;%s&quot; is already in the list!<byte value="xd"/>Choose another comment.</translation>
        </message>
        <message>
            <source>Количество чисел, с которыми будет играться система</source>
            <translation>Quantity of numbers the system will be played with</translation>
        </message>
        <message>
            <source>Любые t выбранных чисел окажутся вместе хотя бы в одной комбинации системы</source>
            <translation>Any t selected numbers will be together in at least one combination of the system</translation>
        </message>
        <message>
            <source>Сколько секунд искать систему меньшего размера</source>
            <translation>How many seconds to search for a smaller system</translation>
        </message>
        <message>
            <source>Чисел:</source>
            <translation>Numbers:</translation>
        </message>
        <message>
            <source>Гарантия:</source>
            <translation>Guarantee:</translation>
        </message>
        <message>
            <source>Время поиска, с:</source>
            <translation>Search time, s:</translation>
        </message>
        <message>
            <source>Построить</source>
            <translation>Build</translation>
        </message>
        <message>
            <source>Построение системы...</source>
            <translation>Building the system...</translation>
        </message>
        <message>
            <source>Комбинаций: %d (нижняя граница Шёнхайма: %d)<byte value="xd"/>Файл: %s</source>
            <translation>Combinations: %d (Schönheim lower bound: %d)<byte value="xd"/>File: %s</translation>
        </message>
        <message>
            <source>Ошибка построения системы!</source>
            <translation>Error building the system!</translation>
        </message>
        <message>
            <source>1</source>
            <translation>1</translation>
        </message>
        <message>
            <source>0</source>
            <translation>0</translation>
        </message>
        <message>
            <source>Формула %s раздела [%s] длиннее %d символов</source>
            <translation>Formula %s of section [%s] is longer than %d characters</translation>
        </message>
        <message>
            <source>Переходы чисел в пределах каналов (все)</source>
            <translation>Number transitions within channels (all)</translation>
        </message>
        <message>
            <source>Переходы чисел в пределах каналов (N-0, не удачные)</source>
            <translation>Number transitions within channels (N-0, unsuccessful)</translation>
        </message>
        <message>
            <source>Переходы чисел в пределах каналов (количество)</source>
            <translation>Number transitions within channels (count)</translation>
        </message>
        <message>
            <source>Переходы чисел в пределах каналов (N-M, удачные)</source>
            <translation>Number transitions within channels (N-M, successful)</translation>
        </message>
        <message>
            <source>Количество каналов в тираже</source>
            <translation>Number of channels in the draw</translation>
        </message>
        <message>
            <source>Количество чисел в канале</source>
            <translation>Count of numbers in a channel</translation>
        </message>
        <message>
            <source>Каналы</source>
            <translation>Channels</translation>
        </message>
        <message>
            <source>Повторы каналов в нескольких тиражах подряд</source>
            <translation>Channel repeats in several consecutive draws</translation>
        </message>
        <message>
            <source>Интервалы между повторениями каналов</source>
            <translation>Intervals between channel repeats</translation>
        </message>
        <message>
            <source>Периоды повторения каналов</source>
            <translation>Channel repeat periods</translation>
        </message>
        <message>
            <source>Количество чисел в %0:d канале</source>
            <translation>Count of numbers in channel %0:d</translation>
        </message>
        <message>
            <source>Столбцы матрицы со смежными числами</source>
            <translation>Matrix columns with adjacent numbers</translation>
        </message>
        <message>
            <source>Количество столбцов матрицы со смежными числами</source>
            <translation>Number of matrix columns with adjacent numbers</translation>
        </message>
        <message>
            <source>Количество не пустых столбцов в матрице</source>
            <translation>Number of non-empty columns in the matrix</translation>
        </message>
        <message>
            <source>Сочетания столбцов матрицы</source>
            <translation>Matrix column combinations</translation>
        </message>
        <message>
            <source>Количество чисел в %0:d столбце матрицы</source>
            <translation>Count of numbers in matrix column %0:d</translation>
        </message>
        <message>
            <source>Количество чисел в столбце матрицы</source>
            <translation>Count of numbers in a matrix column</translation>
        </message>
        <message>
            <source>Столбцы матрицы (не пустые)</source>
            <translation>Matrix columns (non-empty)</translation>
        </message>
        <message>
            <source>Сочетания из 2-х чисел тиража начиная с %0:d позиции</source>
            <translation>Combinations of 2 draw numbers starting at position %0:d</translation>
        </message>
        <message>
            <source>Сочетания из 3-х чисел тиража начиная с %0:d позиции</source>
            <translation>Combinations of 3 draw numbers starting at position %0:d</translation>
        </message>
        <message>
            <source>Сочетания из 4-х чисел тиража начиная с %0:d позиции</source>
            <translation>Combinations of 4 draw numbers starting at position %0:d</translation>
        </message>
        <message>
            <source>Максимальная разность между соседними позициями</source>
            <translation>Maximum difference between adjacent positions</translation>
        </message>
        <message>
            <source>Одинаковые разности между соседними позициями</source>
            <translation>Equal differences between adjacent positions</translation>
        </message>
        <message>
            <source>Количество одинаковых разностей между соседними позициями</source>
            <translation>Number of equal differences between adjacent positions</translation>
        </message>
        <message>
            <source>Все разности между соседними позициями</source>
            <translation>All differences between adjacent positions</translation>
        </message>
        <message>
            <source>Цифры тиража</source>
            <translation>Draw digits</translation>
        </message>
        <message>
            <source>Количество четных чисел в тираже (Ч:Н)</source>
            <translation>Count of even numbers in the draw (E:O)</translation>
        </message>
        <message>
            <source>Четные и нечетные числа в тираже (Чн..нЧ)</source>
            <translation>Even and odd numbers in the draw (Eo..oE)</translation>
        </message>
        <message>
            <source>Ч</source>
            <translation>E</translation>
        </message>
        <message>
            <source>н</source>
            <translation>o</translation>
        </message>
        <message>
            <source>Разность между минимальным и максимальным числом</source>
            <translation>Difference between the minimum and maximum number</translation>
        </message>
        <message>
            <source>Повторы чисел в нескольких тиражах подряд</source>
            <translation>Number repeats in several consecutive draws</translation>
        </message>
        <message>
            <source>Интервалы между повторениями чисел</source>
            <translation>Intervals between number repeats</translation>
        </message>
        <message>
            <source>Периоды повторения чисел</source>
            <translation>Number repeat periods</translation>
        </message>
        <message>
            <source>Число Огнева 1 (только разность)</source>
            <translation>Ognev number 1 (difference only)</translation>
        </message>
        <message>
            <source>Число Огнева 2 (разность + сложение, если {0,1})</source>
            <translation>Ognev number 2 (difference + addition if {0,1})</translation>
        </message>
        <message>
            <source>Числа Огнева 3 (динамический, только фильтр)</source>
            <translation>Ognev numbers 3 (dynamic, filter only)</translation>
        </message>
        <message>
            <source>Extra (Bonus, Star...) - число (!без фильтра!)</source>
            <translation>Extra (Bonus, Star...) - number (!no filter!)</translation>
        </message>
        <message>
            <source>Число в %0:d позиции тиража</source>
            <translation>Number at draw position %0:d</translation>
        </message>
        <message>
            <source>Количество простых чисел (П:С)</source>
            <translation>Count of prime numbers (P:C)</translation>
        </message>
        <message>
            <source>Простые и составные числа (ПС..СП)</source>
            <translation>Prime and composite numbers (PC..CP)</translation>
        </message>
        <message>
            <source>С</source>
            <translation>C</translation>
        </message>
        <message>
            <source>П</source>
            <translation>P</translation>
        </message>
        <message>
            <source>Количество повторов в 2-х тиражах подряд</source>
            <translation>Number of repeats in 2 consecutive draws</translation>
        </message>
        <message>
            <source>Количество повторов не более чем в 2-х тиражах</source>
            <translation>Number of repeats in at most 2 draws</translation>
        </message>
        <message>
            <source>Количество совпадений &quot;значений - 1&quot;</source>
            <translation>Number of matches of &quot;values - 1&quot;</translation>
        </message>
        <message>
            <source>Количество совпадений &quot;значений - 2&quot;</source>
            <translation>Number of matches of &quot;values - 2&quot;</translation>
        </message>
        <message>
            <source>Количество совпадений &quot;значений + 1&quot;</source>
            <translation>Number of matches of &quot;values + 1&quot;</translation>
        </message>
        <message>
            <source>Количество совпадений &quot;значений + 2&quot;</source>
            <translation>Number of matches of &quot;values + 2&quot;</translation>
        </message>
        <message>
            <source>Количество повторов в 2-х тиражах через 1 тираж(а)</source>
            <translation>Number of repeats in 2 draws with 1 draw(s) in between</translation>
        </message>
        <message>
            <source>Количество повторов в 2-х тиражах через 2 тираж(а)</source>
            <translation>Number of repeats in 2 draws with 2 draw(s) in between</translation>
        </message>
        <message>
            <source>Количество повторов в 2-х тиражах через 3 тираж(а)</source>
            <translation>Number of repeats in 2 draws with 3 draw(s) in between</translation>
        </message>
        <message>
            <source>Количество повторов в 3-х тиражах подряд</source>
            <translation>Number of repeats in 3 consecutive draws</translation>
        </message>
        <message>
            <source>Повторяющиеся числа в 2-х тиражах подряд</source>
            <translation>Repeated numbers in 2 consecutive draws</translation>
        </message>
        <message>
            <source>Повторяющиеся числа не более чем в 2-х тиражах</source>
            <translation>Repeated numbers in at most 2 draws</translation>
        </message>
        <message>
            <source>Данные предыдущего тиража - 1</source>
            <translation>Previous draw data - 1</translation>
        </message>
        <message>
            <source>Данные предыдущего тиража - 2</source>
            <translation>Previous draw data - 2</translation>
        </message>
        <message>
            <source>Данные предыдущего тиража + 1</source>
            <translation>Previous draw data + 1</translation>
        </message>
        <message>
            <source>Данные предыдущего тиража + 2</source>
            <translation>Previous draw data + 2</translation>
        </message>
        <message>
            <source>Повторяющиеся числа в 2-х тиражах через 1 тираж(а)</source>
            <translation>Repeated numbers in 2 draws with 1 draw(s) in between</translation>
        </message>
        <message>
            <source>Повторяющиеся числа в 2-х тиражах через 2 тираж(а)</source>
            <translation>Repeated numbers in 2 draws with 2 draw(s) in between</translation>
        </message>
        <message>
            <source>Повторяющиеся числа в 2-х тиражах через 3 тираж(а)</source>
            <translation>Repeated numbers in 2 draws with 3 draw(s) in between</translation>
        </message>
        <message>
            <source>Повторяющиеся числа в 3-х тиражах подряд</source>
            <translation>Repeated numbers in 3 consecutive draws</translation>
        </message>
        <message>
            <source>Строки матрицы со смежными числами</source>
            <translation>Matrix rows with adjacent numbers</translation>
        </message>
        <message>
            <source>Количество строк матрицы со смежными числами</source>
            <translation>Number of matrix rows with adjacent numbers</translation>
        </message>
        <message>
            <source>Количество не пустых строк в матрице</source>
            <translation>Number of non-empty rows in the matrix</translation>
        </message>
        <message>
            <source>Сочетания строк матрицы</source>
            <translation>Matrix row combinations</translation>
        </message>
        <message>
            <source>Количество чисел в %0:d строке матрицы</source>
            <translation>Count of numbers in matrix row %0:d</translation>
        </message>
        <message>
            <source>Количество чисел в строке матрицы</source>
            <translation>Count of numbers in a matrix row</translation>
        </message>
        <message>
            <source>Строки матрицы (не пустые)</source>
            <translation>Matrix rows (non-empty)</translation>
        </message>
        <message>
            <source>Количество не пустых сегментов в матрице</source>
            <translation>Number of non-empty segments in the matrix</translation>
        </message>
        <message>
            <source>Количество чисел в сегменте матрицы</source>
            <translation>Count of numbers in a matrix segment</translation>
        </message>
        <message>
            <source>Сегменты матрицы</source>
            <translation>Matrix segments</translation>
        </message>
        <message>
            <source>Количество последовательностей в тираже</source>
            <translation>Number of sequences in the draw</translation>
        </message>
        <message>
            <source>Длина последовательности в тираже</source>
            <translation>Sequence length in the draw</translation>
        </message>
        <message>
            <source>Макс. длина последовательности в тираже</source>
            <translation>Max. sequence length in the draw</translation>
        </message>
        <message>
            <source>Повторы сегментов в нескольких тиражах подряд</source>
            <translation>Segment repeats in several consecutive draws</translation>
        </message>
        <message>
            <source>Интервалы между повторениями сегментов</source>
            <translation>Intervals between segment repeats</translation>
        </message>
        <message>
            <source>Периоды повторения сегментов</source>
            <translation>Segment repeat periods</translation>
        </message>
        <message>
            <source>Количество чисел в %0:d сегменте матрицы</source>
            <translation>Count of numbers in matrix segment %0:d</translation>
        </message>
        <message>
            <source>Метод шинковки %0:d: %%s</source>
            <translation>Shredding method %0:d: %%s</translation>
        </message>
        <message>
            <source>Количество чисел из первой половины диапазона (1П:2П)</source>
            <translation>Count of numbers from the first half of the range (1H:2H)</translation>
        </message>
        <message>
            <source>Числа из первой половины диапазона (12..12)</source>
            <translation>Numbers from the first half of the range (12..12)</translation>
        </message>
        <message>
            <source>2</source>
            <translation>2</translation>
        </message>
        <message>
            <source>Сумма двух чисел тиража равна третьему числу</source>
            <translation>The sum of two draw numbers equals a third number</translation>
        </message>
        <message>
            <source>Сумма тиража: изменения (точно)</source>
            <translation>Draw sum: changes (exact)</translation>
        </message>
        <message>
            <source>Сумма тиража: изменения (диапазон)</source>
            <translation>Draw sum: changes (range)</translation>
        </message>
        <message>
            <source>Сумма тиража: только четные</source>
            <translation>Draw sum: even only</translation>
        </message>
        <message>
            <source>Сумма тиража: только простые</source>
            <translation>Draw sum: primes only</translation>
        </message>
        <message>
            <source>Сумма тиража: диапазон %d (%d/%d)</source>
            <translation>Draw sum: range %d (%d/%d)</translation>
        </message>
        <message>
            <source>Остальные</source>
            <translation>Others</translation>
        </message>
        <message>
            <source>Сумма тиража: направление изменения</source>
            <translation>Draw sum: direction of change</translation>
        </message>
        <message>
            <source>Сумма тиража: все значения</source>
            <translation>Draw sum: all values</translation>
        </message>
        <message>
            <source>Числа тиража</source>
            <translation>Draw numbers</translation>
        </message>
        <message>
            <source>Не удалось сохранить копию файла &quot;%s&quot;: %s</source>
            <translation>Could not save a copy of file &quot;%s&quot;: %s</translation>
        </message>
        <message>
            <source>Не удалось удалить файл &quot;%s&quot;: %s</source>
            <translation>Could not delete file &quot;%s&quot;: %s</translation>
        </message>
        <message>
            <source>Не удалось восстановить файл &quot;%s&quot;: %s</source>
            <translation>Could not restore file &quot;%s&quot;: %s</translation>
        </message>
        <message>
            <source>Поиск обновлений</source>
            <translation>Check for Updates</translation>
        </message>
        <message>
            <source>Искать обновления программы через интернет</source>
            <translation>Look for program updates on the Internet</translation>
        </message>
        <message>
            <source>Автоматическое обновление</source>
            <translation>Automatic Update</translation>
        </message>
        <message>
            <source>Автоматическое обновление программы при запуске</source>
            <translation>Update the program automatically at start-up</translation>
        </message>
        <message>
            <source>Недопустимый номер версии &quot;%s&quot; в описании обновления.</source>
            <translation>Invalid version number &quot;%s&quot; in the update description.</translation>
        </message>
        <message>
            <source>Недопустимое имя файла &quot;%s&quot; в описании обновления.</source>
            <translation>Invalid file name &quot;%s&quot; in the update description.</translation>
        </message>
        <message>
            <source>Недопустимая контрольная сумма &quot;%s&quot; в описании обновления.</source>
            <translation>Invalid checksum &quot;%s&quot; in the update description.</translation>
        </message>
        <message>
            <source>Недопустимый размер пакета &quot;%s&quot; в описании обновления.</source>
            <translation>Invalid package size &quot;%s&quot; in the update description.</translation>
        </message>
        <message>
            <source>Пакет &quot;%s&quot; раздела &quot;%s&quot; описания обновления не найден.</source>
            <translation>Package &quot;%s&quot; of section &quot;%s&quot; of the update description not found.</translation>
        </message>
        <message>
            <source>Значение &quot;%s&quot; раздела &quot;%s&quot; описания обновления не сохраняется при записи: запишите описание в UTF-8 с меткой порядка байтов.</source>
            <translation>Value &quot;%s&quot; of section &quot;%s&quot; of the update description does not survive rewriting: save the description in UTF-8 with a byte-order mark.</translation>
        </message>
        <message>
            <source>Неверный закрытый ключ подписи.</source>
            <translation>Invalid private signing key.</translation>
        </message>
        <message>
            <source>Файл &quot;%s&quot; не содержит ключа или подписи нужного вида.</source>
            <translation>File &quot;%s&quot; does not hold a key or signature of the right kind.</translation>
        </message>
        <message>
            <source>Вкладка &quot;Неделя&quot;</source>
            <translation>&quot;Week&quot; Tab</translation>
        </message>
        <message>
            <source>Скрыть / показать вкладку &quot;Неделя&quot;</source>
            <translation>Hide / show the &quot;Week&quot; tab</translation>
        </message>
        <message>
            <source>График по дням недели</source>
            <translation>Graph by Day of Week</translation>
        </message>
        <message>
            <source>Режим графика на вкладке &quot;дни недели&quot;</source>
            <translation>Graph mode on the &quot;Days of Week&quot; tab</translation>
        </message>
        <message>
            <source>График / диаграмма</source>
            <translation>Graph / Chart</translation>
        </message>
        <message>
            <source>Вид графика на вкладке &quot;Дни недели&quot;</source>
            <translation>Graph type on the &quot;Days of Week&quot; tab</translation>
        </message>
        <message>
            <source>Построение статистики по дням недели...</source>
            <translation>Building statistics by day of week...</translation>
        </message>
        <message>
            <source>Неделя</source>
            <translation>Week</translation>
        </message>
        <message>
            <source>Строк: %d</source>
            <translation>Lines: %d</translation>
        </message>
        <message>
            <source>Загрузка файла &quot;%s&quot;...</source>
            <translation>Loading file &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Ошибка чтения файла &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error reading file &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Сохранение файла &quot;%s&quot;...</source>
            <translation>Saving file &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Файл сценария &quot;%s&quot; не был прочитан, поэтому сценарий не изменен: файл не будет перезаписан, пока он не прочитан.</source>
            <translation>Script file &quot;%s&quot; was not read, so the script was not changed: the file will not be overwritten until it is read.</translation>
        </message>
        <message>
            <source>Ошибка записи файла конфигурации!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error writing the configuration file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Создание файлов для полного набора комбинаций...</source>
            <translation>Creating files for the full combination set...</translation>
        </message>
        <message>
            <source>Ошибка загрузки списка фильтров!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error loading the filter list!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка сохранения списка фильтров!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error saving the filter list!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Невозможно получить монопольный доступ к файлам данных!<byte value="xd"/><byte value="xd"/>Возможные причины данной ошибки: <byte value="xd"/><byte value="xd"/>1) Вы пытаетесь запустить вторую копию программы с тем же каталогом данных. Корректная работа нескольких копий программы возможна только с разными каталогами данных.<byte value="xd"/><byte value="xd"/>2) Для программы нет прав на запись в каталоге данных &quot;%s&quot;.<byte value="xd"/><byte value="xd"/>Программа будет закрыта!</source>
            <translation>Cannot get exclusive access to the data files!<byte value="xd"/><byte value="xd"/>Possible causes of this error: <byte value="xd"/><byte value="xd"/>1) You are trying to start a second instance of the program with the same data folder. Several instances of the program work correctly only with different data folders.<byte value="xd"/><byte value="xd"/>2) The program has no write permission for the data folder &quot;%s&quot;.<byte value="xd"/><byte value="xd"/>The program will be closed!</translation>
        </message>
        <message>
            <source>Файл ставок не прочитан: рейтинг без ставок прерванного сценария.</source>
            <translation>The stakes file was not read: the rating lacks the stakes of the interrupted script.</translation>
        </message>
        <message>
            <source>Загрузка файла рейтинга...</source>
            <translation>Loading the rating file...</translation>
        </message>
        <message>
            <source>Ошибка чтения файла рейтинга!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error reading the rating file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Сохранение файла рейтинга...</source>
            <translation>Saving the rating file...</translation>
        </message>
        <message>
            <source>Ошибка записи в файл рейтинга!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error writing to the rating file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Сортировка рейтинга...</source>
            <translation>Sorting the rating...</translation>
        </message>
        <message>
            <source>Пересчитать рейтинг только по текущим ставкам?<byte value="xd"/><byte value="xd"/>Накопленные ранее данные по удаленным ставкам будут потеряны.</source>
            <translation>Recalculate the rating from the current stakes only?<byte value="xd"/><byte value="xd"/>Previously accumulated data on deleted stakes will be lost.</translation>
        </message>
        <message>
            <source>Обновление рейтинга...</source>
            <translation>Updating the rating...</translation>
        </message>
        <message>
            <source>Ошибка обновления рейтинга!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error updating the rating!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Генерация новых строк в сценарии...</source>
            <translation>Generating new lines in the script...</translation>
        </message>
        <message>
            <source>Экспорт в CSV-файл...</source>
            <translation>Exporting to CSV file...</translation>
        </message>
        <message>
            <source>Ошибка экспорта рейтинга в файл &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error exporting the rating to file &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Загрузка файла тиражей...</source>
            <translation>Loading the draws file...</translation>
        </message>
        <message>
            <source>Ошибка чтения файла тиражей!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error reading the draws file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Запись %d не является записью тиража; прочитано записей: %d. Файл не будет перезаписан, пока он не прочитан целиком.</source>
            <translation>Record %d is not a draw record; records read: %d. The file will not be overwritten until it is read in full.</translation>
        </message>
        <message>
            <source>Файл тиражей оканчивается неполной записью (%d байт); она пропущена.</source>
            <translation>The draws file ends with an incomplete record (%d bytes); it was skipped.</translation>
        </message>
        <message>
            <source>Удаление выделенных тиражей....</source>
            <translation>Deleting selected draws....</translation>
        </message>
        <message>
            <source>Импорт тиражей из файла &quot;%s&quot;...</source>
            <translation>Importing draws from file &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Импорт тиражей завершен.<byte value="xd"/><byte value="xd"/>Добавлено тиражей: %d<byte value="xd"/>Пропущено строк: %d</source>
            <translation>Draw import completed.<byte value="xd"/><byte value="xd"/>Draws added: %d<byte value="xd"/>Lines skipped: %d</translation>
        </message>
        <message>
            <source>Экспорт тиражей в файл &quot;%s&quot;...</source>
            <translation>Exporting draws to file &quot;%s&quot;...</translation>
        </message>
        <message>
            <source>Экспорт завершен: тиражей записано %d в файл &quot;%s&quot;</source>
            <translation>Export completed: %d draws written to file &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Архив тиражей: %d</source>
            <translation>Draw archive: %d</translation>
        </message>
        <message>
            <source>Следующий тираж: %d</source>
            <translation>Next draw: %d</translation>
        </message>
        <message>
            <source>%s</source>
            <translation>%s</translation>
        </message>
        <message>
            <source>Архив тиражей пока пуст.<byte value="xd"/><byte value="xd"/>Загрузить в него пример архива, поставляемый с программой? Новые тиражи можно будет скачать позже.</source>
            <translation>The draw archive is still empty.<byte value="xd"/><byte value="xd"/>Load the sample archive that comes with the program into it? New draws can be downloaded later.</translation>
        </message>
        <message>
            <source>Не удалось построить картинку графика.</source>
            <translation>Could not draw the chart's picture.</translation>
        </message>
        <message>
            <source>Список команд: zircon-cli --help</source>
            <translation>List of commands: zircon-cli --help</translation>
        </message>
        <message>
            <source>Неизвестная команда: %1</source>
            <translation>Unknown command: %1</translation>
        </message>
        <message>
            <source>Не указана команда</source>
            <translation>No command given</translation>
        </message>
        <message>
            <source>Неизвестный параметр: %1</source>
            <translation>Unknown option: %1</translation>
        </message>
        <message>
            <source>Не указана команда группы %1</source>
            <translation>No command of group %1 given</translation>
        </message>
        <message>
            <source>Фильтрация прервана, файл &quot;%1&quot; не записан</source>
            <translation>Filtering stopped, file &quot;%1&quot; not written</translation>
        </message>
        <message>
            <source>Комбинаций: %1</source>
            <translation>Combinations: %1</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --window или --offset</source>
            <translation>Invalid value of the --window or --offset parameter</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --draws: &quot;%1&quot;</source>
            <translation>Invalid value of option --draws: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Смещение %1 выходит за пределы архива тиражей</source>
            <translation>Offset %1 is outside the draw archive</translation>
        </message>
        <message>
            <source>Метод расчета статистики &quot;%1&quot; не найден</source>
            <translation>Statistic method &quot;%1&quot; not found</translation>
        </message>
        <message>
            <source>Нет ни одного прохода: графика нет.</source>
            <translation>No pass was run: there is no chart.</translation>
        </message>
        <message>
            <source>Некорректная дата: &quot;%s&quot;!</source>
            <translation>Invalid date: &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Нужно шесть чисел: пять разных основных чисел от 1 до 69 и дополнительное число от 1 до 26, через точку с запятой, запятую или пробел.</source>
            <translation>Six numbers are required: five different main numbers from 1 to 69 and an extra number from 1 to 26, separated by semicolons, commas or spaces.</translation>
        </message>
        <message>
            <source>Ответ сервера не содержит списка тиражей:<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>The server response does not contain a list of draws:<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Не удалось найти пару идентификаторов &quot;%1:s&quot; - &quot;%2:s&quot; в тексте<byte value="xd"/><byte value="xd"/>[%0:s]!</source>
            <translation>Could not find the identifier pair &quot;%1:s&quot; - &quot;%2:s&quot; in the text<byte value="xd"/><byte value="xd"/>[%0:s]!</translation>
        </message>
        <message>
            <source>по левому краю</source>
            <translation>left</translation>
        </message>
        <message>
            <source>по правому краю</source>
            <translation>right</translation>
        </message>
        <message>
            <source>по центру</source>
            <translation>center</translation>
        </message>
        <message>
            <source>Ошибка формата</source>
            <translation>Format error</translation>
        </message>
        <message>
            <source>лучше случайного</source>
            <translation>better than chance</translation>
        </message>
        <message>
            <source>не лучше случайного</source>
            <translation>not better than chance</translation>
        </message>
        <message>
            <source>Не удалось прочитать файл сертификатов &quot;%s&quot;: %s</source>
            <translation>Could not read the certificate file &quot;%s&quot;: %s</translation>
        </message>
        <message>
            <source>Некорректная комбинация: &quot;%s&quot;!</source>
            <translation>Invalid combination: &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Тираж № %d от %s, значения: %s</source>
            <translation>Draw #%d of %s, values: %s</translation>
        </message>
        <message>
            <source>Вручную</source>
            <translation>Manual</translation>
        </message>
        <message>
            <source>Регуляр</source>
            <translation>Regular</translation>
        </message>
        <message>
            <source>Сценарий</source>
            <translation>Script</translation>
        </message>
        <message>
            <source>Ячейка %s: %s</source>
            <translation>Cell %s: %s</translation>
        </message>
        <message>
            <source>Недостаточно памяти для записи книги.</source>
            <translation>Not enough memory to write the workbook.</translation>
        </message>
        <message>
            <source>Не удалось создать файл книги.</source>
            <translation>Could not create the workbook file.</translation>
        </message>
        <message>
            <source>Не удалось создать временный файл книги.</source>
            <translation>Could not create a temporary file of the workbook.</translation>
        </message>
        <message>
            <source>Ошибка чтения временного файла книги.</source>
            <translation>Error reading a temporary file of the workbook.</translation>
        </message>
        <message>
            <source>Ошибка упаковки файла книги.</source>
            <translation>Error packing the workbook file.</translation>
        </message>
        <message>
            <source>Возможность не поддерживается библиотекой записи книг.</source>
            <translation>The feature is not supported by the workbook writer.</translation>
        </message>
        <message>
            <source>Недопустимый параметр записи книги.</source>
            <translation>Invalid workbook writer parameter.</translation>
        </message>
        <message>
            <source>Наименование листа длиннее 31 символа.</source>
            <translation>The sheet name is longer than 31 characters.</translation>
        </message>
        <message>
            <source>Наименование листа содержит недопустимые символы.</source>
            <translation>The sheet name contains invalid characters.</translation>
        </message>
        <message>
            <source>Наименование листа не может начинаться или заканчиваться апострофом.</source>
            <translation>The sheet name cannot begin or end with an apostrophe.</translation>
        </message>
        <message>
            <source>Лист с таким наименованием в книге уже есть.</source>
            <translation>The workbook already has a sheet with this name.</translation>
        </message>
        <message>
            <source>Текст длиннее %d символов.</source>
            <translation>The text is longer than %d characters.</translation>
        </message>
        <message>
            <source>Текст длиннее %d символов: ячейка книги не вмещает больше.</source>
            <translation>The text is longer than %d characters: a workbook cell holds no more.</translation>
        </message>
        <message>
            <source>Внутренняя ошибка библиотеки записи книг.</source>
            <translation>Internal error of the workbook writer.</translation>
        </message>
        <message>
            <source>Строка или столбец вне пределов листа.</source>
            <translation>Row or column outside the sheet.</translation>
        </message>
        <message>
            <source>Слишком длинная ссылка.</source>
            <translation>The link is too long.</translation>
        </message>
        <message>
            <source>Слишком много ссылок на листе.</source>
            <translation>Too many links on the sheet.</translation>
        </message>
        <message>
            <source>Не удалось определить размеры изображения.</source>
            <translation>Could not determine the image dimensions.</translation>
        </message>
        <message>
            <source>Ошибка библиотеки записи книг (код %d).</source>
            <translation>Workbook writer error (code %d).</translation>
        </message>
        <message>
            <source>Отчет построен: %s.</source>
            <translation>Report created: %s.</translation>
        </message>
        <message>
            <source>Не выбрано ни одного столбца для экспорта!</source>
            <translation>No columns selected for export!</translation>
        </message>
        <message>
            <source>Лист книги вмещает не более %d строк, а для экспорта нужно %d. Экспортируйте выделенные строки или сохраните список в файле CSV.</source>
            <translation>A worksheet holds at most %d rows, but the export needs %d. Export the selected rows or save the list to a CSV file.</translation>
        </message>
        <message>
            <source>Не удалось создать временную папку рядом с &quot;%s&quot;!</source>
            <translation>Could not create a temporary folder next to &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Не удалось создать книгу &quot;%s&quot;!</source>
            <translation>Could not create workbook &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Не удалось создать лист &quot;%s&quot;!</source>
            <translation>Could not create worksheet &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Экспорт прерван.</source>
            <translation>Export aborted.</translation>
        </message>
        <message>
            <source>Не удалось записать файл &quot;%s&quot;!</source>
            <translation>Could not write file &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Адрес online-каталога не указан (параметр CatalogueService раздела [NETWORK] файла настроек).</source>
            <translation>The online catalogue address is not specified (CatalogueService parameter in the [NETWORK] section of the settings file).</translation>
        </message>
        <message>
            <source>Адрес online-каталога &quot;%s&quot; отклонён: каталогу передаются идентификатор установки и адрес электронной почты, поэтому допускается только защищённое соединение https:// (http:// — только для 127.0.0.1, localhost и [::1]).</source>
            <translation>Catalogue address &quot;%s&quot; refused: the catalogue receives the installation identifier and the e-mail address, so only a secure https:// connection is allowed (http:// only for 127.0.0.1, localhost and [::1]).</translation>
        </message>
        <message>
            <source>Ответ сервера слишком велик (%d байт).</source>
            <translation>The server response is too large (%d bytes).</translation>
        </message>
        <message>
            <source>Скрытые</source>
            <translation>Hidden</translation>
        </message>
        <message>
            <source>Все, включая скрытые</source>
            <translation>All, including hidden</translation>
        </message>
        <message>
            <source>Все, кроме скрытых (по умолчанию)</source>
            <translation>All except hidden (default)</translation>
        </message>
        <message>
            <source>Только мои</source>
            <translation>Only mine</translation>
        </message>
        <message>
            <source>Только публичные</source>
            <translation>Only public</translation>
        </message>
        <message>
            <source>С моими оценками</source>
            <translation>Rated by me</translation>
        </message>
        <message>
            <source>Без моих оценок</source>
            <translation>Not rated by me</translation>
        </message>
        <message>
            <source>Новые (24 часа с момента публикации)</source>
            <translation>New (24 hours since publication)</translation>
        </message>
        <message>
            <source>Полученный текст не содержит ни одной строки сценария.</source>
            <translation>The received text does not contain any script lines.</translation>
        </message>
        <message>
            <source>Сервер не прислал текст сценария.</source>
            <translation>The server did not send the script text.</translation>
        </message>
        <message>
            <source>Сервер не прислал код возврата.</source>
            <translation>The server did not send a return code.</translation>
        </message>
        <message>
            <source>Код возврата: %d</source>
            <translation>Return code: %d</translation>
        </message>
        <message>
            <source>Сервер не прислал код проверки названия.</source>
            <translation>The server did not send the name check code.</translation>
        </message>
        <message>
            <source>Сервер не присвоил сценарию номер (ответ: %s).</source>
            <translation>The server did not assign a number to the script (response: %s).</translation>
        </message>
        <message>
            <source>Сервер не подтвердил удаление сценария.</source>
            <translation>The server did not confirm the script deletion.</translation>
        </message>
        <message>
            <source>Файл &quot;%s&quot; не найден!</source>
            <translation>File &quot;%s&quot; not found!</translation>
        </message>
        <message>
            <source>Программа обновляется сама: &quot;Поиск обновлений&quot; в меню помощи.</source>
            <translation>The program updates itself: &quot;Check for Updates&quot; in the Help menu.</translation>
        </message>
        <message>
            <source>Папка программы закрыта для записи (программа установлена системой): программа обновляется средствами системы, которой она установлена.</source>
            <translation>The program folder cannot be written (the program was installed by the system): the program is updated by the system that installed it.</translation>
        </message>
        <message>
            <source>Предыдущая установка обновления была прервана: прежние файлы программы восстановлены.</source>
            <translation>The previous update installation was cut short: the previous program files have been restored.</translation>
        </message>
        <message>
            <source>Предыдущая установка обновления была прервана!</source>
            <translation>The previous update installation was cut short!</translation>
        </message>
        <message>
            <source>Недопустимое имя файла &quot;%s&quot; в списке &quot;%s&quot; раздела &quot;%s&quot; описания обновления.</source>
            <translation>Invalid file name &quot;%s&quot; in list &quot;%s&quot; of section &quot;%s&quot; of the update description.</translation>
        </message>
        <message>
            <source>Не удалось инициализировать библиотеку криптографии.</source>
            <translation>Could not initialise the cryptography library.</translation>
        </message>
        <message>
            <source>&lt; [%s] кол-во: %s (%s %%), отклонение: %s (%s %%), глубина: %s (%s %%), вес: %s &gt;</source>
            <translation>&lt; [%s] count: %s (%s %%), deviation: %s (%s %%), depth: %s (%s %%), weight: %s &gt;</translation>
        </message>
        <message>
            <source>Оставляем выделенные значения...</source>
            <translation>Keeping the selected values...</translation>
        </message>
        <message>
            <source>Удаляем выделенные значения...</source>
            <translation>Deleting the selected values...</translation>
        </message>
        <message>
            <source>{UNDO} Откат изменений...</source>
            <translation>{UNDO} Rolling back changes...</translation>
        </message>
        <message>
            <source>Шаг %.3d. Выделение строки: %s</source>
            <translation>Step %.3d. Selecting row: %s</translation>
        </message>
        <message>
            <source>Вы задали слишком много вариантов фильтров - программа не сможет обработать их все!<byte value="xd"/>Пожалуйста, уменьшите в каждом из фильтров количество вариантов длины выборки и глубины, а затем повторите попытку.</source>
            <translation>You have specified too many filter variants - the program will not be able to process them all!<byte value="xd"/>Please reduce the number of sample length and depth variants in each filter, then try again.</translation>
        </message>
        <message>
            <source>Исходный список (рекомендуется для тестов)</source>
            <translation>Original list (recommended for tests)</translation>
        </message>
        <message>
            <source>Удалить N последних тиражей (для прогнозов)</source>
            <translation>Remove the last N draws (for predictions)</translation>
        </message>
        <message>
            <source>Текущий список (для последовательного выполнения)</source>
            <translation>Current list (for sequential execution)</translation>
        </message>
        <message>
            <source>Исходный список</source>
            <translation>Original list</translation>
        </message>
        <message>
            <source>Исключить %d тиражей</source>
            <translation>Exclude %d draws</translation>
        </message>
        <message>
            <source>Текущий список</source>
            <translation>Current list</translation>
        </message>
        <message>
            <source>Выбрать одну случайную комбинацию</source>
            <translation>Choose one random combination</translation>
        </message>
        <message>
            <source>Выбрать первую комбинацию в списке</source>
            <translation>Choose the first combination in the list</translation>
        </message>
        <message>
            <source>Выбрать последнюю комбинацию в списке</source>
            <translation>Choose the last combination in the list</translation>
        </message>
        <message>
            <source>Выбрать все комбинации (не рекомендуется)</source>
            <translation>Choose all combinations (not recommended)</translation>
        </message>
        <message>
            <source>Системная игра [вся система]</source>
            <translation>System play [whole system]</translation>
        </message>
        <message>
            <source>Системная игра [система * комбинации]</source>
            <translation>System play [system * combinations]</translation>
        </message>
        <message>
            <source>Пропустить (игнорировать) эту ставку</source>
            <translation>Skip (ignore) this stake</translation>
        </message>
        <message>
            <source>Не делать ставок (для последовательного выполнения)</source>
            <translation>Make no stakes (for sequential execution)</translation>
        </message>
        <message>
            <source>Случайно</source>
            <translation>Random</translation>
        </message>
        <message>
            <source>Первая</source>
            <translation>First</translation>
        </message>
        <message>
            <source>Последняя</source>
            <translation>Last</translation>
        </message>
        <message>
            <source>Все</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Система [все]</source>
            <translation>System [all]</translation>
        </message>
        <message>
            <source>Система [комб]</source>
            <translation>System [comb]</translation>
        </message>
        <message>
            <source>Остановить</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>Пропустить</source>
            <translation>Skip</translation>
        </message>
        <message>
            <source>Не делать ставок</source>
            <translation>No stakes</translation>
        </message>
        <message>
            <source>Только новые ставки</source>
            <translation>Only new stakes</translation>
        </message>
        <message>
            <source>Все создаваемые ставки</source>
            <translation>All created stakes</translation>
        </message>
        <message>
            <source>Строку<byte value="xd"/><byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>невозможно добавить в сценарий: комментарий ставки был обрезан до 255 символов, и последний фильтр мог измениться.</source>
            <translation>The line<byte value="xd"/><byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>cannot be added to the script: the stake comment was truncated to 255 characters, and the last filter may have changed.</translation>
        </message>
        <message>
            <source>Строку<byte value="xd"/><byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>невозможно добавить в сценарий: строка сценария из нее прочиталась бы не так, как записана (перевод строки, лишний символ &quot;|&quot; или больше семи фильтров).</source>
            <translation>The line<byte value="xd"/><byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>cannot be added to the script: the script line made from it would not read back as written (a line break, a stray &quot;|&quot; character or more than seven filters).</translation>
        </message>
        <message>
            <source>Строку<byte value="xd"/><byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>невозможно добавить в сценарий!</source>
            <translation>The line<byte value="xd"/><byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>cannot be added to the script!</translation>
        </message>
        <message>
            <source>Комментарии</source>
            <translation>Comments</translation>
        </message>
        <message>
            <source>Опции</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Фильтр %d</source>
            <translation>Filter %d</translation>
        </message>
        <message>
            <source>Файл не является текстовым файлом сценария</source>
            <translation>The file is not a script text file</translation>
        </message>
        <message>
            <source>Строки сценария %s в файле &quot;%s&quot; прочитаны не так, как записаны: поля после пустого поля сдвинуты или текст после девятого поля потерян. Строки оставлены как есть; исправьте их в редакторе строки.</source>
            <translation>Script lines %s in file &quot;%s&quot; were not read as they were written: fields after an empty field are shifted or text after the ninth field is lost. The lines were left as they are; fix them in the line editor.</translation>
        </message>
        <message>
            <source>Поле &quot;%s&quot; строки сценария не может содержать символ &quot;|&quot; или перевод строки: &quot;%s&quot;</source>
            <translation>Script line field &quot;%s&quot; cannot contain the &quot;|&quot; character or a line break: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Поле &quot;Опции&quot; строки сценария не может быть пустым</source>
            <translation>The &quot;Options&quot; field of a script line cannot be empty</translation>
        </message>
        <message>
            <source>Строка %d, вариант %d: %s</source>
            <translation>Line %d, variant %d: %s</translation>
        </message>
        <message>
            <source>Средняя доля полного набора в списке</source>
            <translation>Mean share of the full set in the list</translation>
        </message>
        <message>
            <source>Доля проходов, в которых тираж сохранился</source>
            <translation>Share of passes in which the draw survived</translation>
        </message>
        <message>
            <source>Случайно: y = x</source>
            <translation>Chance: y = x</translation>
        </message>
        <message>
            <source>95%% случайных (%d проходов)</source>
            <translation>95%% of chance (%d passes)</translation>
        </message>
        <message>
            <source>Варианты</source>
            <translation>Variants</translation>
        </message>
        <message>
            <source>Лучше случайного</source>
            <translation>Better than chance</translation>
        </message>
        <message>
            <source>Идет сбор статистики....</source>
            <translation>Collecting statistics....</translation>
        </message>
        <message>
            <source>Тип</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Название</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Автор</source>
            <translation>Author</translation>
        </message>
        <message>
            <source>Программа</source>
            <translation>Program</translation>
        </message>
        <message>
            <source>Версия</source>
            <translation>Version</translation>
        </message>
        <message>
            <source>Язык</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>Создан</source>
            <translation>Created</translation>
        </message>
        <message>
            <source>Рейтинг</source>
            <translation>Rating</translation>
        </message>
        <message>
            <source>Оценок</source>
            <translation>Ratings</translation>
        </message>
        <message>
            <source>Ваша оценка</source>
            <translation>Your Rating</translation>
        </message>
        <message>
            <source>Загрузок</source>
            <translation>Downloads</translation>
        </message>
        <message>
            <source>Имя</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Оценка</source>
            <translation>Rating</translation>
        </message>
        <message>
            <source>Дата</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Мой</source>
            <translation>Mine</translation>
        </message>
        <message>
            <source>Общий</source>
            <translation>Public</translation>
        </message>
        <message>
            <source>Универсальный</source>
            <translation>Universal</translation>
        </message>
        <message>
            <source>Скрытый</source>
            <translation>Hidden</translation>
        </message>
        <message>
            <source>№ п.п.</source>
            <translation>No.</translation>
        </message>
        <message>
            <source>Дата тиража</source>
            <translation>Draw Date</translation>
        </message>
        <message>
            <source>Языковый модуль повреждён: %s (смещение %d).</source>
            <translation>The language module is damaged: %s (offset %d).</translation>
        </message>
        <message>
            <source>Языковый модуль &quot;%s&quot; не найден!</source>
            <translation>Language module &quot;%s&quot; not found!</translation>
        </message>
        <message>
            <source>Не удалось загрузить языковый модуль &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Could not load language module &quot;%s&quot;!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Методы этой группы смотрят на сами числа тиража: какие числа выпадали, на каких позициях, в каких сочетаниях. Значение метода - число или сочетание чисел; столбец &quot;Количество&quot; показывает, сколько раз оно встретилось в окне тиражей, &quot;Глубина&quot; - сколько тиражей назад оно встретилось последний раз.</source>
            <translation>Methods of this group look at the draw numbers themselves: which numbers were drawn, in which positions, in which combinations. The method value is a number or a combination of numbers; the &quot;Count&quot; column shows how many times it occurred in the draw window, &quot;Depth&quot; shows how many draws ago it last occurred.</translation>
        </message>
        <message>
            <source>Методы этой группы считают суммы чисел тиража (всех или части их). Значение - сумма; близкие суммы встречаются примерно одинаково часто, поэтому полезно сравнивать столбец &quot;Количество&quot; с нормой по полному набору комбинаций.</source>
            <translation>Methods of this group compute sums of the draw numbers (all of them or some of them). The value is the sum; close sums occur about equally often, so it is useful to compare the &quot;Count&quot; column with the norm for the full set of combinations.</translation>
        </message>
        <message>
            <source>Методы этой группы считают разности между числами тиража: соседними по возрастанию или по порядку выпадения. Значение - разность или набор разностей; малые разности означают тесно стоящие числа.</source>
            <translation>Methods of this group compute differences between the draw numbers: adjacent in ascending order or in the order drawn. The value is a difference or a set of differences; small differences mean closely spaced numbers.</translation>
        </message>
        <message>
            <source>Числа от 1 до 69 делятся на каналы (группы соседних чисел) размера из настроек программы. Значение метода - номер канала или распределение чисел тиража по каналам.</source>
            <translation>Numbers from 1 to 69 are divided into channels (groups of adjacent numbers) of the size set in the program settings. The method value is a channel number or the distribution of the draw numbers over the channels.</translation>
        </message>
        <message>
            <source>Числа раскладываются в матрицу с заданным в настройках числом столбцов. Значение метода описывает, какие строки и столбцы матрицы заняты числами тиража и сколько чисел в каждом из них.</source>
            <translation>Numbers are laid out in a matrix with the number of columns set in the settings. The method value describes which rows and columns of the matrix are occupied by the draw numbers and how many numbers are in each of them.</translation>
        </message>
        <message>
            <source>Матрица чисел делится на сегменты, заданные в настройках. Значение метода описывает, сколько чисел тиража попало в каждый сегмент.</source>
            <translation>The number matrix is divided into segments set in the settings. The method value describes how many draw numbers fell into each segment.</translation>
        </message>
        <message>
            <source>Методы этой группы ищут последовательности внутри одного тиража: подряд идущие числа, числа одной чётности или одного десятка. Значение - длина или количество таких последовательностей.</source>
            <translation>Methods of this group look for sequences within a single draw: consecutive numbers, numbers of the same parity or of the same ten. The value is the length or the number of such sequences.</translation>
        </message>
        <message>
            <source>Методы этой группы сравнивают тираж с предыдущими: значение - количество чисел, повторившихся из одного или нескольких прошлых тиражей.</source>
            <translation>Methods of this group compare a draw with the previous ones: the value is the number of numbers repeated from one or more past draws.</translation>
        </message>
        <message>
            <source>Методы этой группы следят за сериями: сколько тиражей подряд значение оставалось тем же или менялось в одну сторону. Значение - длина текущей серии.</source>
            <translation>Methods of this group track runs: for how many draws in a row the value stayed the same or changed in one direction. The value is the length of the current run.</translation>
        </message>
        <message>
            <source>Методы периодов смотрят, через сколько тиражей значение повторяется. Столбцы &quot;Период min&quot;, &quot;Период&quot; и &quot;Период max&quot; показывают наименьший, средний и наибольший промежуток.</source>
            <translation>Period methods look at how many draws it takes for a value to repeat. The &quot;Period min&quot;, &quot;Period&quot; and &quot;Period max&quot; columns show the smallest, average and largest gap.</translation>
        </message>
        <message>
            <source>Методы переходов описывают изменение значения от тиража к тиражу: значение - пара &quot;было - стало&quot; или направление изменения.</source>
            <translation>Transition methods describe how a value changes from draw to draw: the value is a &quot;before - after&quot; pair or the direction of the change.</translation>
        </message>
        <message>
            <source>Характеристическое число Огнева сводит тираж к одному числу по правилу, заданному методом; значение - это число, и тиражи с одинаковым числом считаются похожими.</source>
            <translation>The Ognev characteristic number reduces a draw to a single number by the rule defined by the method; the value is that number, and draws with the same number are considered similar.</translation>
        </message>
        <message>
            <source>Методы шинковки вычисляют значение тиража по формуле из настроек (&quot;Формулы шинковки&quot;) над числами n1..n5 тиража и округляют его до заданного числа знаков.</source>
            <translation>Shredding methods compute a draw value with a formula from the settings (&quot;Shredding Formulas&quot;) over the draw numbers n1..n5 and round it to the given number of digits.</translation>
        </message>
        <message>
            <source>S - значения зависят от порядка чисел: переключатель &quot;Упорядочить MIN-&gt;MAX&quot; меняет их.</source>
            <translation>S - the values depend on the order of the numbers: the &quot;Sort MIN-&gt;MAX&quot; switch changes them.</translation>
        </message>
        <message>
            <source>N - для значений рассчитывается норма по полному набору комбинаций (столбцы &quot;Норма&quot; и &quot;Отклонение&quot;).</source>
            <translation>N - a norm over the full set of combinations is computed for the values (&quot;Norm&quot; and &quot;Deviation&quot; columns).</translation>
        </message>
        <message>
            <source>D - значение тиража зависит от другого тиража (предыдущего).</source>
            <translation>D - the value of a draw depends on another (previous) draw.</translation>
        </message>
        <message>
            <source>P - метод периодов: таблица показывает промежутки между появлениями значений.</source>
            <translation>P - period method: the table shows the gaps between occurrences of values.</translation>
        </message>
        <message>
            <source>G - у метода есть график на вкладке графиков тиражей.</source>
            <translation>G - the method has a graph on the draw graphs tab.</translation>
        </message>
        <message>
            <source>Таблица метода всегда содержит значения %s, даже те, что в окне не встретились.</source>
            <translation>The method's table always lists the values %s, even those that did not occur in the window.</translation>
        </message>
        <message>
            <source>Таблица метода всегда содержит значения от %s до %s (всего %d), даже те, что в окне не встретились.</source>
            <translation>The method's table always lists the values from %s to %s (%d in all), even those that did not occur in the window.</translation>
        </message>
        <message>
            <source>Значение &quot;c:5-c&quot;: c чисел тиража (от 0 до 5) обладают свойством метода, остальные 5-c - нет.</source>
            <translation>The value &quot;c:5-c&quot;: c numbers of the draw (0 to 5) have the method's property, the other 5-c do not.</translation>
        </message>
        <message>
            <source>Значение - пять знаков, по одному на каждое число тиража в порядке позиций, каждый - &quot;%s&quot; или &quot;%s&quot;.</source>
            <translation>The value is five characters, one for each number of the draw in position order, each &quot;%s&quot; or &quot;%s&quot;.</translation>
        </message>
        <message>
            <source>Группа:</source>
            <translation>Group:</translation>
        </message>
        <message>
            <source>Коды:</source>
            <translation>Codes:</translation>
        </message>
        <message>
            <source>Код:</source>
            <translation>Code:</translation>
        </message>
        <message>
            <source>Варианты метода:</source>
            <translation>Method variants:</translation>
        </message>
        <message>
            <source>Значения метода</source>
            <translation>Method Values</translation>
        </message>
        <message>
            <source>Метод только для фильтрации. Тираж, следующий за выборкой, для него всегда неизвестен, даже когда выборка кончается раньше последнего тиража архива: при тесте это тот самый тираж, на который делаются ставки. Поэтому количество в таблице всегда 0, а столбец &quot;Факт&quot; показывает первый тираж после выборки, в котором встретилось значение.</source>
            <translation>A filtering-only method. For it, the draw following the sample is always unknown, even when the sample ends before the last draw in the archive: in a test, that is the very draw the stakes are made on. Therefore the count in the table is always 0, and the &quot;Actual&quot; column shows the first draw after the sample in which the value occurred.</translation>
        </message>
        <message>
            <source>Значения можно выделять списком (режим &quot;Выделение по списку значений&quot;).</source>
            <translation>Values can be selected by a list (&quot;Selection by list of values&quot; mode).</translation>
        </message>
        <message>
            <source>Выделение по списку значений для этого метода недоступно.</source>
            <translation>Selection by list of values is not available for this method.</translation>
        </message>
        <message>
            <source>Особенности метода</source>
            <translation>Method Features</translation>
        </message>
        <message>
            <source>Нет.</source>
            <translation>None.</translation>
        </message>
        <message>
            <source>Не удалось создать папку &quot;%s&quot;</source>
            <translation>Could not create folder &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Ошибка записи файла &quot;%s&quot;</source>
            <translation>Error writing file &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Ошибка записи в файл регулярных ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error writing to the regular stakes file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Цикл: %d</source>
            <translation>Cycle: %d</translation>
        </message>
        <message>
            <source>Строка: %d</source>
            <translation>Line: %d</translation>
        </message>
        <message>
            <source>Ставок: %d</source>
            <translation>Stakes: %d</translation>
        </message>
        <message>
            <source>Удаление &quot;%s&quot;</source>
            <translation>Deleting &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Ошибка удаления записи из файла ставок!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error deleting a record from the stakes file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>№ тиража</source>
            <translation>Draw No.</translation>
        </message>
        <message>
            <source>Вид ставки</source>
            <translation>Stake Type</translation>
        </message>
        <message>
            <source>Моя ставка</source>
            <translation>My Stake</translation>
        </message>
        <message>
            <source>Выборка</source>
            <translation>Sample</translation>
        </message>
        <message>
            <source>Результаты тиража</source>
            <translation>Draw Results</translation>
        </message>
        <message>
            <source>Совпадения</source>
            <translation>Matched</translation>
        </message>
        <message>
            <source>Профит</source>
            <translation>Profit</translation>
        </message>
        <message>
            <source>Комментарий</source>
            <translation>Comment</translation>
        </message>
        <message>
            <source>Фактические данные</source>
            <translation>Actual Data</translation>
        </message>
        <message>
            <source>Все возможные комбинации</source>
            <translation>All Possible Combinations</translation>
        </message>
        <message>
            <source>Системная игра для %d чисел [вся система]: %s</source>
            <translation>System play for %d numbers [whole system]: %s</translation>
        </message>
        <message>
            <source>Системная игра для %d чисел [комбинации]: %s</source>
            <translation>System play for %d numbers [combinations]: %s</translation>
        </message>
        <message>
            <source>Подождите пожалуйста...</source>
            <translation>Please wait...</translation>
        </message>
        <message>
            <source>Ошибка добавления ставки! Сделано ставок: %d из %d.</source>
            <translation>Error adding a stake! Stakes made: %d of %d.</translation>
        </message>
        <message>
            <source>Ошибка загрузки параметров экспорта из файла &quot;%s&quot;!</source>
            <translation>Error loading export settings from file &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Ошибка сохранения параметров экспорта в файле &quot;%s&quot;!</source>
            <translation>Error saving export settings to file &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Ошибка экспорта данных в Microsoft Excel!<byte value="xd"/>%s</source>
            <translation>Error exporting data to Microsoft Excel!<byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Не выделено ни одной строки для экспорта!</source>
            <translation>No rows selected for export!</translation>
        </message>
        <message>
            <source>Удалить выделенную запись?</source>
            <translation>Delete the selected record?</translation>
        </message>
        <message>
            <source>Удалить все выделенные записи (всего будет удалено %d записи(ей))?</source>
            <translation>Delete all selected records (%d record(s) will be deleted)?</translation>
        </message>
        <message>
            <source>Ставок</source>
            <translation>Stakes</translation>
        </message>
        <message>
            <source>Угадано</source>
            <translation>Matched</translation>
        </message>
        <message>
            <source>Среднее</source>
            <translation>Average</translation>
        </message>
        <message>
            <source>Ср. профит</source>
            <translation>Avg. Profit</translation>
        </message>
        <message>
            <source>p(3+) с поправкой</source>
            <translation>p(3+) adjusted</translation>
        </message>
        <message>
            <source>Сколько проверенных ставок с этим комментарием.</source>
            <translation>How many checked stakes carry this comment.</translation>
        </message>
        <message>
            <source>Сколько чисел угадали все эти ставки вместе.</source>
            <translation>How many numbers all these stakes matched together.</translation>
        </message>
        <message>
            <source>Среднее число угаданных на ставку; случайные ставки угадывают в среднем 25/69 = 0.362.</source>
            <translation>Mean matched numbers per stake; random stakes match 25/69 = 0.362 on average.</translation>
        </message>
        <message>
            <source>Выигрыши минус стоимость ставок.</source>
            <translation>Winnings minus the cost of the stakes.</translation>
        </message>
        <message>
            <source>Профит на одну ставку.</source>
            <translation>Profit per stake.</translation>
        </message>
        <message>
            <source>На сколько стандартных ошибок среднее выше, чем у случайных ставок: большое Z - лучше случайного.</source>
            <translation>How many standard errors the mean lies above random stakes: a big Z is better than chance.</translation>
        </message>
        <message>
            <source>Вероятность угадать 3 и больше хотя бы столько раз случайными ставками: малое p - лучше случайного, если смотреть на одну эту строку.</source>
            <translation>The chance that random stakes match 3 or more at least this often: a small p is better than chance when this row alone is looked at.</translation>
        </message>
        <message>
            <source>p(3+) с поправкой Холма на число строк со ставками: ему верить, когда выбираете лучшую строку из многих.</source>
            <translation>p(3+) adjusted by Holm's method for the number of rows with stakes: trust it when choosing the best row among many.</translation>
        </message>
        <message>
            <source>&quot;лучше случайного&quot;, когда p(3+) с поправкой меньше уровня значимости.</source>
            <translation>&quot;better than chance&quot; when the adjusted p(3+) lies below the significance level.</translation>
        </message>
        <message>
            <source>Сколько ставок угадали %d.</source>
            <translation>How many stakes matched %d.</translation>
        </message>
        <message>
            <source>Угадавших %d против случайных ставок, в выбранном виде эффективности.</source>
            <translation>Stakes matching %d against random stakes, in the chosen efficiency mode.</translation>
        </message>
        <message>
            <source>%s комбинация %s недопустима</source>
            <translation>%s combination %s is invalid</translation>
        </message>
        <message>
            <source>длина комментария больше 255</source>
            <translation>comment is longer than 255</translation>
        </message>
        <message>
            <source>признак базы %d недопустим</source>
            <translation>base flag %d is invalid</translation>
        </message>
        <message>
            <source>шаг %d вне пределов -69..69</source>
            <translation>step %d is out of range -69..69</translation>
        </message>
        <message>
            <source>количество ставок %d отрицательно</source>
            <translation>stake count %d is negative</translation>
        </message>
        <message>
            <source>Стартовая</source>
            <translation>starting</translation>
        </message>
        <message>
            <source>Текущая</source>
            <translation>current</translation>
        </message>
        <message>
            <source>Стартовая комбинация</source>
            <translation>Starting Combination</translation>
        </message>
        <message>
            <source>Шаг</source>
            <translation>Step</translation>
        </message>
        <message>
            <source>Текущая комбинация</source>
            <translation>Current Combination</translation>
        </message>
        <message>
            <source>Регулярная ставка</source>
            <translation>Regular Stake</translation>
        </message>
        <message>
            <source>Счетчик ставок регуляра &quot;%s&quot; переполнен!</source>
            <translation>The stake counter of regular &quot;%s&quot; has overflowed!</translation>
        </message>
        <message>
            <source>Нет тиража, от которого строится ставка регуляра &quot;%s&quot;!</source>
            <translation>There is no draw to build the stake of regular &quot;%s&quot; from!</translation>
        </message>
        <message>
            <source> (%d)</source>
            <translation> (%d)</translation>
        </message>
        <message>
            <source>Для построения графиков необходимо, чтобы в выделенном диапазоне данных было более одного тиража!</source>
            <translation>To build graphs, the selected data range must contain more than one draw!</translation>
        </message>
        <message>
            <source>В файле ставок нет ни одной ставки: графикам не по чему строиться!</source>
            <translation>The stakes file contains no stakes: there is nothing to build the graphs from!</translation>
        </message>
        <message>
            <source>Суммарный профит ставок по тиражу</source>
            <translation>Total Stake Profit per Draw</translation>
        </message>
        <message>
            <source>Среднее значение</source>
            <translation>Mean Value</translation>
        </message>
        <message>
            <source>Накопленное значение</source>
            <translation>Cumulative Value</translation>
        </message>
        <message>
            <source>Нормальные значения</source>
            <translation>Normal Values</translation>
        </message>
        <message>
            <source>%s: Z = %s, p(3+) = %s (ставок: %d)</source>
            <translation>%s: Z = %s, p(3+) = %s (stakes: %d)</translation>
        </message>
        <message>
            <source>Добавление в конец файла уже проверенной ставки!</source>
            <translation>Appending an already checked stake to the end of the file!</translation>
        </message>
        <message>
            <source>Ставка на %d тиражей, начиная с тиража %d, выходит за наибольший возможный номер тиража!</source>
            <translation>A stake on %d draws starting from draw %d goes beyond the largest possible draw number!</translation>
        </message>
        <message>
            <source>Ставка &quot;вручную&quot;</source>
            <translation>&quot;Manual&quot; stake</translation>
        </message>
        <message>
            <source>Список комбинаций пуст!</source>
            <translation>The combination list is empty!</translation>
        </message>
        <message>
            <source>Комбинация № %d в списке не найдена!</source>
            <translation>Combination #%d not found in the list!</translation>
        </message>
        <message>
            <source>Проверка результатов ставок ( завершено %.0f %% )...</source>
            <translation>Checking stake results ( %.0f %% complete )...</translation>
        </message>
        <message>
            <source>Равно [ = ]</source>
            <translation>Equal [ = ]</translation>
        </message>
        <message>
            <source>Более [ &gt; ]</source>
            <translation>Greater [ &gt; ]</translation>
        </message>
        <message>
            <source>Не менее [ &gt;= ]</source>
            <translation>At least [ &gt;= ]</translation>
        </message>
        <message>
            <source>Менее [ &lt; ]</source>
            <translation>Less [ &lt; ]</translation>
        </message>
        <message>
            <source>Не более [ &lt;= ]</source>
            <translation>At most [ &lt;= ]</translation>
        </message>
        <message>
            <source>Некорректный номер тиража ставки: %d!</source>
            <translation>Invalid stake draw number: %d!</translation>
        </message>
        <message>
            <source>Ставка должна содержать от 5 до 8 различных чисел от 1 до 69!</source>
            <translation>A stake must contain from 5 to 8 different numbers from 1 to 69!</translation>
        </message>
        <message>
            <source>Файл ставок прочитан не полностью (запись %d).</source>
            <translation>The stakes file was not read completely (record %d).</translation>
        </message>
        <message>
            <source>Неожиданный конец файла ставок!</source>
            <translation>Unexpected end of the stakes file!</translation>
        </message>
        <message>
            <source>Запись № %d файла ставок повреждена!</source>
            <translation>Record #%d of the stakes file is corrupted!</translation>
        </message>
        <message>
            <source>Некорректное значение: %s!<byte value="xd"/><byte value="xd"/>Укажите любое число от 1 до 9</source>
            <translation>Invalid value: %s!<byte value="xd"/><byte value="xd"/>Specify any number from 1 to 9</translation>
        </message>
        <message>
            <source>Переходы чисел между %0:d тиражами без учета позиции</source>
            <translation>Number transitions across %0:d draws regardless of position</translation>
        </message>
        <message>
            <source>Переходы чисел между %0:d тиражами с учетом позиции</source>
            <translation>Number transitions across %0:d draws by position</translation>
        </message>
        <message>
            <source>Переходы чисел между %0:d тиражами в %%d позиции</source>
            <translation>Number transitions across %0:d draws in position %%d</translation>
        </message>
        <message>
            <source>Переходы каналов между %0:d тиражами без учета позиции</source>
            <translation>Channel transitions across %0:d draws regardless of position</translation>
        </message>
        <message>
            <source>Переходы каналов между %0:d тиражами с учетом позиции</source>
            <translation>Channel transitions across %0:d draws by position</translation>
        </message>
        <message>
            <source>Переходы каналов между %0:d тиражами в %%d позиции</source>
            <translation>Channel transitions across %0:d draws in position %%d</translation>
        </message>
        <message>
            <source>Переходы кол-ва чисел в %%d канале между %0:d тиражами</source>
            <translation>Transitions of the count of numbers in channel %%d across %0:d draws</translation>
        </message>
        <message>
            <source>Переходы сегментов между %0:d тиражами без учета позиции</source>
            <translation>Segment transitions across %0:d draws regardless of position</translation>
        </message>
        <message>
            <source>Переходы сегментов между %0:d тиражами с учетом позиции</source>
            <translation>Segment transitions across %0:d draws by position</translation>
        </message>
        <message>
            <source>Переходы сегментов между %0:d тиражами в %%d позиции</source>
            <translation>Segment transitions across %0:d draws in position %%d</translation>
        </message>
        <message>
            <source>Переходы кол-ва чисел в %%d сегменте между %0:d тиражами</source>
            <translation>Transitions of the count of numbers in segment %%d across %0:d draws</translation>
        </message>
        <message>
            <source>Сочетания из %0:d каналов по всем числам тиража</source>
            <translation>Combinations of %0:d channels over all draw numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d каналов по соседним числам</source>
            <translation>Combinations of %0:d channels over adjacent numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d чисел по всем числам тиража</source>
            <translation>Combinations of %0:d numbers over all draw numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d соседних чисел тиража</source>
            <translation>Combinations of %0:d adjacent draw numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d чисел тиража по возрастанию</source>
            <translation>Combinations of %0:d draw numbers in ascending order</translation>
        </message>
        <message>
            <source>Сочетания из %0:d разностей между числами</source>
            <translation>Combinations of %0:d differences between numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d столбцов по всем числам тиража</source>
            <translation>Combinations of %0:d columns over all draw numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d столбцов по соседним числам</source>
            <translation>Combinations of %0:d columns over adjacent numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d строк по всем числам тиража</source>
            <translation>Combinations of %0:d rows over all draw numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d строк по соседним числам</source>
            <translation>Combinations of %0:d rows over adjacent numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d сегментов по всем числам тиража</source>
            <translation>Combinations of %0:d segments over all draw numbers</translation>
        </message>
        <message>
            <source>Сочетания из %0:d сегментов по соседним числам</source>
            <translation>Combinations of %0:d segments over adjacent numbers</translation>
        </message>
        <message>
            <source>Метод расчета статистики с номером %d не зарегистрирован!</source>
            <translation>Statistic method number %d is not registered!</translation>
        </message>
        <message>
            <source>Создание файла предварительной выборки %s...</source>
            <translation>Creating prefetch file %s...</translation>
        </message>
        <message>
            <source>Ошибка создания файла данных для полного набора вариантов!<byte value="xd"/><byte value="xd"/>Имя файла: %s<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error creating the data file for the full set of combinations!<byte value="xd"/><byte value="xd"/>File name: %s<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка открытия файла данных для полного набора вариантов!<byte value="xd"/><byte value="xd"/>Имя файла: %s<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error opening the data file for the full set of combinations!<byte value="xd"/><byte value="xd"/>File name: %s<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Не удалось удалить файл %s</source>
            <translation>Could not delete file %s</translation>
        </message>
        <message>
            <source>Не удалось создать папку %s</source>
            <translation>Could not create folder %s</translation>
        </message>
        <message>
            <source>%s (файл %d из %d: %s)</source>
            <translation>%s (file %d of %d: %s)</translation>
        </message>
        <message>
            <source>Весь список (без условий)</source>
            <translation>Whole list (no conditions)</translation>
        </message>
        <message>
            <source>&quot;Глубина&quot;: не менее заданного значения</source>
            <translation>&quot;Depth&quot;: at least the given value</translation>
        </message>
        <message>
            <source>&quot;Глубина&quot;: не менее заданного процента</source>
            <translation>&quot;Depth&quot;: at least the given percentage</translation>
        </message>
        <message>
            <source>&quot;Глубина&quot;: не более заданного значения</source>
            <translation>&quot;Depth&quot;: at most the given value</translation>
        </message>
        <message>
            <source>&quot;Глубина&quot;: не более заданного процента</source>
            <translation>&quot;Depth&quot;: at most the given percentage</translation>
        </message>
        <message>
            <source>&quot;Глубина&quot;: из заданного списка значений</source>
            <translation>&quot;Depth&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>&quot;Глубина&quot;: из заданного списка процентов</source>
            <translation>&quot;Depth&quot;: from the given list of percentages</translation>
        </message>
        <message>
            <source>&quot;Отклонение&quot;: не менее заданного значения</source>
            <translation>&quot;Deviation&quot;: at least the given value</translation>
        </message>
        <message>
            <source>&quot;Отклонение&quot;: не менее заданного процента</source>
            <translation>&quot;Deviation&quot;: at least the given percentage</translation>
        </message>
        <message>
            <source>&quot;Отклонение&quot;: не более заданного значения</source>
            <translation>&quot;Deviation&quot;: at most the given value</translation>
        </message>
        <message>
            <source>&quot;Отклонение&quot;: не более заданного процента</source>
            <translation>&quot;Deviation&quot;: at most the given percentage</translation>
        </message>
        <message>
            <source>&quot;Отклонение&quot;: из заданного списка значений</source>
            <translation>&quot;Deviation&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>&quot;Отклонение&quot;: из заданного списка процентов</source>
            <translation>&quot;Deviation&quot;: from the given list of percentages</translation>
        </message>
        <message>
            <source>&quot;Количество&quot;: не менее заданного значения</source>
            <translation>&quot;Count&quot;: at least the given value</translation>
        </message>
        <message>
            <source>&quot;Количество&quot;: не менее заданного процента</source>
            <translation>&quot;Count&quot;: at least the given percentage</translation>
        </message>
        <message>
            <source>&quot;Количество&quot;: не более заданного значения</source>
            <translation>&quot;Count&quot;: at most the given value</translation>
        </message>
        <message>
            <source>&quot;Количество&quot;: не более заданного процента</source>
            <translation>&quot;Count&quot;: at most the given percentage</translation>
        </message>
        <message>
            <source>&quot;Количество&quot;: из заданного списка значений</source>
            <translation>&quot;Count&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>&quot;Количество&quot;: из заданного списка процентов</source>
            <translation>&quot;Count&quot;: from the given list of percentages</translation>
        </message>
        <message>
            <source>&quot;Вес&quot;: не менее заданного значения</source>
            <translation>&quot;Weight&quot;: at least the given value</translation>
        </message>
        <message>
            <source>&quot;Вес&quot;: не более заданного значения</source>
            <translation>&quot;Weight&quot;: at most the given value</translation>
        </message>
        <message>
            <source>&quot;Вес&quot;: из заданного списка значений</source>
            <translation>&quot;Weight&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>&quot;Период min&quot;: не менее заданного значения</source>
            <translation>&quot;Period min&quot;: at least the given value</translation>
        </message>
        <message>
            <source>&quot;Период min&quot;: не более заданного значения</source>
            <translation>&quot;Period min&quot;: at most the given value</translation>
        </message>
        <message>
            <source>&quot;Период min&quot;: из заданного списка значений</source>
            <translation>&quot;Period min&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>&quot;Период&quot;: не менее заданного значения</source>
            <translation>&quot;Period&quot;: at least the given value</translation>
        </message>
        <message>
            <source>&quot;Период&quot;: не более заданного значения</source>
            <translation>&quot;Period&quot;: at most the given value</translation>
        </message>
        <message>
            <source>&quot;Период&quot;: из заданного списка значений</source>
            <translation>&quot;Period&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>&quot;Период max&quot;: не менее заданного значения</source>
            <translation>&quot;Period max&quot;: at least the given value</translation>
        </message>
        <message>
            <source>&quot;Период max&quot;: не более заданного значения</source>
            <translation>&quot;Period max&quot;: at most the given value</translation>
        </message>
        <message>
            <source>&quot;Период max&quot;: из заданного списка значений</source>
            <translation>&quot;Period max&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>&quot;Значения&quot;: из заданного списка значений</source>
            <translation>&quot;Values&quot;: from the given list of values</translation>
        </message>
        <message>
            <source>Обработать все записи</source>
            <translation>Process all records</translation>
        </message>
        <message>
            <source>Количеству оставшихся комбинаций</source>
            <translation>By number of remaining combinations</translation>
        </message>
        <message>
            <source>Пока список не будет пуст и откатить на шаг</source>
            <translation>Until the list is empty, then roll back one step</translation>
        </message>
        <message>
            <source>Количеству шагов</source>
            <translation>By number of steps</translation>
        </message>
        <message>
            <source>Значению в списке статистики</source>
            <translation>By value in the statistics list</translation>
        </message>
        <message>
            <source>Процентному соотношению в списке статистики</source>
            <translation>By percentage in the statistics list</translation>
        </message>
        <message>
            <source>Некорректное значение условия выделения: &quot;%s&quot;!</source>
            <translation>Invalid selection condition value: &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>закрывающая скобка без открывающей</source>
            <translation>closing parenthesis without an opening one</translation>
        </message>
        <message>
            <source>формула пуста</source>
            <translation>the formula is empty</translation>
        </message>
        <message>
            <source>не хватает закрывающей скобки</source>
            <translation>a closing parenthesis is missing</translation>
        </message>
        <message>
            <source>вложенность скобок больше %d</source>
            <translation>parentheses nested deeper than %d</translation>
        </message>
        <message>
            <source>формула обрывается</source>
            <translation>the formula ends unexpectedly</translation>
        </message>
        <message>
            <source>непонятный символ &quot;%s&quot;: переменные - только n1..n5, p1..p5 и t1..t5</source>
            <translation>unknown character &quot;%s&quot;: the only variables are n1..n5, p1..p5 and t1..t5</translation>
        </message>
        <message>
            <source>непонятный символ &quot;%s&quot;</source>
            <translation>unrecognized character &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Сумма чисел тиража</source>
            <translation>Sum of draw numbers</translation>
        </message>
        <message>
            <source>Разности между числами тиража</source>
            <translation>Differences between draw numbers</translation>
        </message>
        <message>
            <source>Каналы (группы чисел)</source>
            <translation>Channels (groups of numbers)</translation>
        </message>
        <message>
            <source>Матрица тиража</source>
            <translation>Draw matrix</translation>
        </message>
        <message>
            <source>Сегменты матрицы тиража</source>
            <translation>Draw matrix segments</translation>
        </message>
        <message>
            <source>Последовательности чисел в одном тираже</source>
            <translation>Number sequences within one draw</translation>
        </message>
        <message>
            <source>Повторяющиеся числа в нескольких тиражах</source>
            <translation>Numbers repeated across several draws</translation>
        </message>
        <message>
            <source>Серии (цепочки) значений</source>
            <translation>Runs (chains) of values</translation>
        </message>
        <message>
            <source>Периоды повторения значений</source>
            <translation>Value repetition periods</translation>
        </message>
        <message>
            <source>Переходы (изменения) значений между тиражами</source>
            <translation>Value transitions (changes) between draws</translation>
        </message>
        <message>
            <source>Характеристическое число Огнева</source>
            <translation>Ognev characteristic number</translation>
        </message>
        <message>
            <source>Методы шинковки</source>
            <translation>Shredding methods</translation>
        </message>
        <message>
            <source>Значение</source>
            <translation>Value</translation>
        </message>
        <message>
            <source>Количество</source>
            <translation>Count</translation>
        </message>
        <message>
            <source>Кол-во в %</source>
            <translation>Count %</translation>
        </message>
        <message>
            <source>Норма</source>
            <translation>Norm</translation>
        </message>
        <message>
            <source>Отклонение</source>
            <translation>Deviation</translation>
        </message>
        <message>
            <source>Откл-ие в %</source>
            <translation>Deviation %</translation>
        </message>
        <message>
            <source>Глубина</source>
            <translation>Depth</translation>
        </message>
        <message>
            <source>Глубина в %</source>
            <translation>Depth %</translation>
        </message>
        <message>
            <source>Вес</source>
            <translation>Weight</translation>
        </message>
        <message>
            <source>Посл. тираж</source>
            <translation>Last Draw</translation>
        </message>
        <message>
            <source>Период min</source>
            <translation>Period min</translation>
        </message>
        <message>
            <source>Период</source>
            <translation>Period</translation>
        </message>
        <message>
            <source>Период max</source>
            <translation>Period max</translation>
        </message>
        <message>
            <source>Ожд. ПРД</source>
            <translation>Exp. PRD</translation>
        </message>
        <message>
            <source>Ожд. СТФ</source>
            <translation>Exp. STF</translation>
        </message>
        <message>
            <source>Ожд. КРН</source>
            <translation>Exp. KRN</translation>
        </message>
        <message>
            <source>Факт</source>
            <translation>Actual</translation>
        </message>
        <message>
            <source>+/- ПРД</source>
            <translation>+/- PRD</translation>
        </message>
        <message>
            <source>+/- СТФ</source>
            <translation>+/- STF</translation>
        </message>
        <message>
            <source>+/- КРН</source>
            <translation>+/- KRN</translation>
        </message>
        <message>
            <source>Значение %s=%s раздела [%s] вне допустимых пределов (-%.0f .. %.0f)</source>
            <translation>Value %s=%s in section [%s] is out of the allowed range (-%.0f .. %.0f)</translation>
        </message>
        <message>
            <source>Количество чисел системы должно быть от %d до %d!</source>
            <translation>The number of system numbers must be from %d to %d!</translation>
        </message>
        <message>
            <source>Гарантия системы должна быть от %d до %d!</source>
            <translation>The system guarantee must be from %d to %d!</translation>
        </message>
        <message>
            <source>Построенная система не покрывает все сочетания!</source>
            <translation>The built system does not cover all combinations!</translation>
        </message>
        <message>
            <source>Недопустимые параметры системы #%d (чисел %d, блок %d)!</source>
            <translation>Invalid parameters of system #%d (%d numbers, block %d)!</translation>
        </message>
        <message>
            <source>Не удалось создать папку &quot;%s&quot;!</source>
            <translation>Could not create folder &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Не удалось удалить файл &quot;%s&quot;!</source>
            <translation>Could not delete file &quot;%s&quot;!</translation>
        </message>
        <message>
            <source>Система для %d чисел, t = %d</source>
            <translation>System for %d numbers, t = %d</translation>
        </message>
        <message>
            <source>Система #%d для %d чисел</source>
            <translation>System #%d for %d numbers</translation>
        </message>
        <message>
            <source>Построена на компьютере</source>
            <translation>Built on this computer</translation>
        </message>
        <message>
            <source>Загружена</source>
            <translation>Downloaded</translation>
        </message>
        <message>
            <source>Строка %d %s не содержит пяти номеров чисел: &quot;%s&quot;</source>
            <translation>Line %d of %s does not hold five number indexes: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Строка %d %s: номер числа %d вне пределов 1..%d: &quot;%s&quot;</source>
            <translation>Line %d of %s: number index %d is outside 1..%d: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Строка %d %s содержит повторяющиеся номера чисел: &quot;%s&quot;</source>
            <translation>Line %d of %s repeats a number index: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Строка %d %s повторяет строку %d: &quot;%s&quot;</source>
            <translation>Line %d of %s repeats line %d: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>файла системы</source>
            <translation>the system file</translation>
        </message>
        <message>
            <source>Указано недопустмое количество используемых чисел!</source>
            <translation>Invalid number of numbers used!</translation>
        </message>
        <message>
            <source>списка комбинаций</source>
            <translation>the combination list</translation>
        </message>
        <message>
            <source>Количество скачанных комбинаций ( %d ) отличается от ожидаемого значения ( %d )</source>
            <translation>The number of downloaded combinations ( %d ) differs from the expected value ( %d )</translation>
        </message>
        <message>
            <source>Ошибка загрузки комбинаций системы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error loading the system combinations!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Система для %d чисел не найдена или не загружена на компьютер!</source>
            <translation>The system for %d numbers was not found or has not been downloaded to the computer!</translation>
        </message>
        <message>
            <source>Система для %d чисел не найдена или не загружена на компьютер!<byte value="xd"/><byte value="xd"/>Перед системной игрой необходимо предварительно загрузить системы на Ваш компьютер через меню &quot;Системы&quot; - &quot;Загрузить&quot;.</source>
            <translation>The system for %d numbers was not found or has not been downloaded to the computer!<byte value="xd"/><byte value="xd"/>Before system play, download the systems to your computer via the &quot;Systems&quot; - &quot;Download&quot; menu.</translation>
        </message>
        <message>
            <source>файла системы &quot;%s&quot;</source>
            <translation>the system file &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Файл системы &quot;%s&quot; не содержит ни одной комбинации!</source>
            <translation>System file &quot;%s&quot; does not contain any combinations!</translation>
        </message>
        <message>
            <source>Название системы должно быть указано обязательно!</source>
            <translation>The system name is required!</translation>
        </message>
        <message>
            <source>Указан недопустмый размер блока!</source>
            <translation>Invalid block size!</translation>
        </message>
        <message>
            <source>Имя автора должно быть указано обязательно!</source>
            <translation>The author name is required!</translation>
        </message>
        <message>
            <source>Описание системы должно быть указано обязательно!</source>
            <translation>The system description is required!</translation>
        </message>
        <message>
            <source>Содержимое системы должно быть указано обязательно!</source>
            <translation>The system contents are required!</translation>
        </message>
        <message>
            <source>Файлы комбинаций (*.lcv)</source>
            <translation>Combination files (*.lcv)</translation>
        </message>
        <message>
            <source>Комбинации</source>
            <translation>Combinations</translation>
        </message>
        <message>
            <source>Новый</source>
            <translation>New</translation>
        </message>
        <message>
            <source>Исключить указанное количество последних тиражей из списка комбинаций</source>
            <translation>Exclude the given number of last draws from the combination list</translation>
        </message>
        <message>
            <source>[-] Тиражи</source>
            <translation>[-] Draws</translation>
        </message>
        <message>
            <source>Полный список (все возможные для данного лото варианты)</source>
            <translation>Full list (all possible combinations for this lottery)</translation>
        </message>
        <message>
            <source>Мои числа - должно присутствовать любое из указанных</source>
            <translation>My numbers - any of the given numbers must be present</translation>
        </message>
        <message>
            <source>Мои числа - комбинации только из списка указанных</source>
            <translation>My numbers - combinations only from the given numbers</translation>
        </message>
        <message>
            <source>Мои числа - исключить комбинации с любым из указанных</source>
            <translation>My numbers - exclude combinations with any of the given numbers</translation>
        </message>
        <message>
            <source>Загрузить список из заранее подготовленного CSV-файла</source>
            <translation>Load the list from a prepared CSV file</translation>
        </message>
        <message>
            <source>Создание нового списка комбинаций</source>
            <translation>Create New Combination List</translation>
        </message>
        <message>
            <source>Список &quot;моих чисел&quot; через точку с запятой или имя файла для режима &quot;Загрузка из файла&quot;</source>
            <translation>List of &quot;my numbers&quot; separated by semicolons, or a file name for the &quot;Load from file&quot; mode</translation>
        </message>
        <message>
            <source>Выбор файла</source>
            <translation>Choose File</translation>
        </message>
        <message>
            <source>Сохранить эти параметры для генерации комбинаций &quot;по умолчанию&quot;</source>
            <translation>Save these settings as the &quot;default&quot; for generating combinations</translation>
        </message>
        <message>
            <source>Создать список возможных комбинаций</source>
            <translation>Create a list of possible combinations</translation>
        </message>
        <message>
            <source>Режим генерации списка комбинаций:</source>
            <translation>Combination list generation mode:</translation>
        </message>
        <message>
            <source>Мои числа или имя файла для загрузки:</source>
            <translation>My numbers or file name to load:</translation>
        </message>
        <message>
            <source>Загрузка тиражей при запуске программы</source>
            <translation>Download draws at program startup</translation>
        </message>
        <message>
            <source>Тип графика</source>
            <translation>Graph type</translation>
        </message>
        <message>
            <source>Количество тиражей, использующихся для построения графиков</source>
            <translation>Number of draws used to build the graphs</translation>
        </message>
        <message>
            <source>Отображать метки на графике</source>
            <translation>Show labels on the graph</translation>
        </message>
        <message>
            <source>Файлы тиражей (*.csv)</source>
            <translation>Draw files (*.csv)</translation>
        </message>
        <message>
            <source>Смещение назад:</source>
            <translation>Offset back:</translation>
        </message>
        <message>
            <source>Смещение относительно последнего загруженного номера тиража</source>
            <translation>Offset from the last loaded draw number</translation>
        </message>
        <message>
            <source>Данные тиража</source>
            <translation>Draw Data</translation>
        </message>
        <message>
            <source>Дата проведения тиража</source>
            <translation>Draw date</translation>
        </message>
        <message>
            <source>Время проведения тиража</source>
            <translation>Draw time</translation>
        </message>
        <message>
            <source>Выпавшие числа, разделенные точкой с запятой или запятой:</source>
            <translation>Drawn numbers, separated by semicolons or commas:</translation>
        </message>
        <message>
            <source>Дата и время тиража:</source>
            <translation>Draw date and time:</translation>
        </message>
        <message>
            <source>Подробная информация</source>
            <translation>Detailed Information</translation>
        </message>
        <message>
            <source>Количество столбцов:</source>
            <translation>Number of columns:</translation>
        </message>
        <message>
            <source>Свойство</source>
            <translation>Property</translation>
        </message>
        <message>
            <source>Количество тиражей, использующихся для расчета статистики</source>
            <translation>Number of draws used to compute the statistics</translation>
        </message>
        <message>
            <source>Количество тиражей, просматриваемых &quot;в глубину&quot; для поиска совпадений</source>
            <translation>Number of draws looked back &quot;in depth&quot; to search for matches</translation>
        </message>
        <message>
            <source>Рассчитать</source>
            <translation>Calculate</translation>
        </message>
        <message>
            <source>Сохранить как...</source>
            <translation>Save As...</translation>
        </message>
        <message>
            <source>Книги Excel (*.xlsx)</source>
            <translation>Excel workbooks (*.xlsx)</translation>
        </message>
        <message>
            <source>Статистика</source>
            <translation>Statistics</translation>
        </message>
        <message>
            <source>Ставки</source>
            <translation>Stakes</translation>
        </message>
        <message>
            <source>Передача данных в Microsoft Excel...</source>
            <translation>Transferring data to Microsoft Excel...</translation>
        </message>
        <message>
            <source>Не найдена программа, которая открывает книги Excel (*.xlsx).<byte value="xd"/><byte value="xd"/>Книга сохранена во временной папке:<byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>Сохранить ее в другом месте?</source>
            <translation>No program that opens Excel workbooks (*.xlsx) was found.<byte value="xd"/><byte value="xd"/>The workbook was saved in a temporary folder:<byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>Save it somewhere else?</translation>
        </message>
        <message>
            <source>Книга сохранена в файле:<byte value="xd"/>%s</source>
            <translation>The workbook was saved to the file:<byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Не удалось записать файл &quot;%s&quot;.</source>
            <translation>Could not write the file &quot;%s&quot;.</translation>
        </message>
        <message>
            <source>Файлы параметров экспорта (*.exp);;Все файлы (*)</source>
            <translation>Export settings files (*.exp);;All files (*)</translation>
        </message>
        <message>
            <source>Добавить строку с датой и временем формирования отчета (экспорта).</source>
            <translation>Add a line with the date and time the report (export) was created.</translation>
        </message>
        <message>
            <source>Не устанавливать</source>
            <translation>Do not set</translation>
        </message>
        <message>
            <source>Книжная</source>
            <translation>Portrait</translation>
        </message>
        <message>
            <source>Альбомная</source>
            <translation>Landscape</translation>
        </message>
        <message>
            <source>Экспортировать все отображенные записи</source>
            <translation>Export all displayed records</translation>
        </message>
        <message>
            <source>Экспортировать выделенные записи</source>
            <translation>Export selected records</translation>
        </message>
        <message>
            <source>Сохранить параметры экспорта в файле конфигурации</source>
            <translation>Save export settings in the configuration file</translation>
        </message>
        <message>
            <source>Наименование столбца</source>
            <translation>Column Name</translation>
        </message>
        <message>
            <source>Выравнивание</source>
            <translation>Alignment</translation>
        </message>
        <message>
            <source>Ширина</source>
            <translation>Width</translation>
        </message>
        <message>
            <source>Физическое поле</source>
            <translation>Physical Field</translation>
        </message>
        <message>
            <source>Вверх</source>
            <translation>Up</translation>
        </message>
        <message>
            <source>Вниз</source>
            <translation>Down</translation>
        </message>
        <message>
            <source>Начать экспорт</source>
            <translation>Start Export</translation>
        </message>
        <message>
            <source>Записать книгу в выбранный файл, не открывая ее</source>
            <translation>Write the workbook to the chosen file without opening it</translation>
        </message>
        <message>
            <source>Закрыть окно</source>
            <translation>Close the window</translation>
        </message>
        <message>
            <source>Наименование отчета:</source>
            <translation>Report title:</translation>
        </message>
        <message>
            <source>Дополнительные сведения:</source>
            <translation>Additional information:</translation>
        </message>
        <message>
            <source>Наименование листа:</source>
            <translation>Sheet name:</translation>
        </message>
        <message>
            <source>Ориентация страницы:</source>
            <translation>Page orientation:</translation>
        </message>
        <message>
            <source>Базовый размер шрифта:</source>
            <translation>Base font size:</translation>
        </message>
        <message>
            <source>Число строк:</source>
            <translation>Number of rows:</translation>
        </message>
        <message>
            <source>Параметры поля</source>
            <translation>Field Settings</translation>
        </message>
        <message>
            <source>Заголовок столбца:</source>
            <translation>Column header:</translation>
        </message>
        <message>
            <source>Выравнивание данных:</source>
            <translation>Data alignment:</translation>
        </message>
        <message>
            <source>Ширина:</source>
            <translation>Width:</translation>
        </message>
        <message>
            <source>Ошибка</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Информация</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Предупреждение</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>Подтверждение</source>
            <translation>Confirmation</translation>
        </message>
        <message>
            <source>Внимание!</source>
            <translation>Attention!</translation>
        </message>
        <message>
            <source>Ошибка загрузки параметров программы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error loading the program settings!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка запуска программы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error starting the program!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Предыдущая копия программы не завершила работу в течение минуты.<byte value="xd"/><byte value="xd"/>Программа будет закрыта!</source>
            <translation>The previous instance of the program did not exit within a minute.<byte value="xd"/><byte value="xd"/>The program will be closed!</translation>
        </message>
        <message>
            <source>Ошибка инициализации программы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Program initialization error!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Инициализация...</source>
            <translation>Initializing...</translation>
        </message>
        <message>
            <source> версия </source>
            <translation> version </translation>
        </message>
        <message>
            <source>Обновить список тиражей?<byte value="xd"/><byte value="xd"/>Для выполнения обновления необходимо действующее подключение к сети Интернет.</source>
            <translation>Update the draw list?<byte value="xd"/><byte value="xd"/>An active Internet connection is required for the update.</translation>
        </message>
        <message>
            <source>При запуске программы не удалось получить данные из сети:</source>
            <translation>At start-up the program could not get data from the network:</translation>
        </message>
        <message>
            <source>Расширенная ставка:</source>
            <translation>Extended stake:</translation>
        </message>
        <message>
            <source>Сумма выигрыша</source>
            <translation>Prize Amount</translation>
        </message>
        <message>
            <source>Использовать значения в %</source>
            <translation>Use values in %</translation>
        </message>
        <message>
            <source>Использовать абсолютные значения</source>
            <translation>Use absolute values</translation>
        </message>
        <message>
            <source>Стоимость ставки:</source>
            <translation>Stake cost:</translation>
        </message>
        <message>
            <source>Коэффициенты для расчета значений &quot;Вес&quot;</source>
            <translation>Coefficients for computing &quot;Weight&quot; values</translation>
        </message>
        <message>
            <source>Количество:</source>
            <translation>Count:</translation>
        </message>
        <message>
            <source>Отклонение:</source>
            <translation>Deviation:</translation>
        </message>
        <message>
            <source>Глубина:</source>
            <translation>Depth:</translation>
        </message>
        <message>
            <source>Размеры выигрышей:</source>
            <translation>Prize amounts:</translation>
        </message>
        <message>
            <source>Размер матрицы:</source>
            <translation>Matrix size:</translation>
        </message>
        <message>
            <source>Размер канала:</source>
            <translation>Channel size:</translation>
        </message>
        <message>
            <source>Сегменты матрицы:</source>
            <translation>Matrix segments:</translation>
        </message>
        <message>
            <source>Если Вы запускаете программу в первый раз, рекомендуем Вам ознакомится со справочной инфомацией:</source>
            <translation>If you are running the program for the first time, we recommend that you read the help information:</translation>
        </message>
        <message>
            <source>Открыть файл встроенной справочной системы</source>
            <translation>Open the built-in help file</translation>
        </message>
        <message>
            <source>Полезные ресурсы, включая видеоруководства и новости проекта:</source>
            <translation>Useful resources, including video guides and project news:</translation>
        </message>
        <message>
            <source>Больше не показывать данный диалог</source>
            <translation>Do not show this dialog again</translation>
        </message>
        <message>
            <source>Закрыть</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Анализ статистики лотереи &quot;Zircon&quot;</source>
            <translation>&quot;Zircon&quot; Lottery Statistics Analysis</translation>
        </message>
        <message>
            <source>Тиражи</source>
            <translation>Draws</translation>
        </message>
        <message>
            <source>Графики</source>
            <translation>Graphs</translation>
        </message>
        <message>
            <source>Карта</source>
            <translation>Card</translation>
        </message>
        <message>
            <source>Схема</source>
            <translation>Layout</translation>
        </message>
        <message>
            <source>Язык интерфейса</source>
            <translation>Interface Language</translation>
        </message>
        <message>
            <source>Выбор языка интерфейса программы</source>
            <translation>Choose the language of the program interface</translation>
        </message>
        <message>
            <source>Расширенная статистика</source>
            <translation>Extended Statistics</translation>
        </message>
        <message>
            <source>Вид</source>
            <translation>View</translation>
        </message>
        <message>
            <source>Помощь</source>
            <translation>Help</translation>
        </message>
        <message>
            <source>Основные команды</source>
            <translation>Main Commands</translation>
        </message>
        <message>
            <source>Версия программы:</source>
            <translation>Program version:</translation>
        </message>
        <message>
            <source>%s ( %s )</source>
            <translation>%s ( %s )</translation>
        </message>
        <message>
            <source>Не удалось перезапустить программу!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Could not restart the program!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>не задан</source>
            <translation>not set</translation>
        </message>
        <message>
            <source>только сертификаты системы</source>
            <translation>the system's certificates only</translation>
        </message>
        <message>
            <source>Результаты тиражей:</source>
            <translation>Draw results:</translation>
        </message>
        <message>
            <source>Список прокси-серверов:</source>
            <translation>Proxy server list:</translation>
        </message>
        <message>
            <source>Online-каталог:</source>
            <translation>Online catalogue:</translation>
        </message>
        <message>
            <source>Обновления программы:</source>
            <translation>Program updates:</translation>
        </message>
        <message>
            <source>Файл сертификатов (PEM):</source>
            <translation>Certificate file (PEM):</translation>
        </message>
        <message>
            <source>Адрес вида https://host:port. Пустое поле - значение по умолчанию.</source>
            <translation>An address like https://host:port. An empty field takes the default.</translation>
        </message>
        <message>
            <source>Файл сертификатов</source>
            <translation>Certificate file</translation>
        </message>
        <message>
            <source>Сертификаты (*.pem *.crt);;Все файлы (*)</source>
            <translation>Certificates (*.pem *.crt);;All files (*)</translation>
        </message>
        <message>
            <source>Не использовать proxy-сервер</source>
            <translation>Do not use a proxy server</translation>
        </message>
        <message>
            <source>Автоматический поиск сервера (возможны задержки)</source>
            <translation>Detect the server automatically (may cause delays)</translation>
        </message>
        <message>
            <source>Ручной выбор proxy-сервера:</source>
            <translation>Manual proxy server configuration:</translation>
        </message>
        <message>
            <source>Имя или адрес сервера</source>
            <translation>Server name or address</translation>
        </message>
        <message>
            <source>Имя пользователя (не обязательно)</source>
            <translation>User name (optional)</translation>
        </message>
        <message>
            <source>Пароль (не обязательно)</source>
            <translation>Password (optional)</translation>
        </message>
        <message>
            <source>Имя или адрес сервера:</source>
            <translation>Server name or address:</translation>
        </message>
        <message>
            <source>Порт:</source>
            <translation>Port:</translation>
        </message>
        <message>
            <source>Имя пользователя:</source>
            <translation>User name:</translation>
        </message>
        <message>
            <source>Пароль:</source>
            <translation>Password:</translation>
        </message>
        <message>
            <source>Найдена новая версия программы</source>
            <translation>New Program Version Found</translation>
        </message>
        <message>
            <source>Текущая версия программы:</source>
            <translation>Current program version:</translation>
        </message>
        <message>
            <source>Новая версия программы:</source>
            <translation>New program version:</translation>
        </message>
        <message>
            <source>Описание версии:</source>
            <translation>Version description:</translation>
        </message>
        <message>
            <source>Установить</source>
            <translation>Install</translation>
        </message>
        <message>
            <source>Установить это обновление</source>
            <translation>Install this update</translation>
        </message>
        <message>
            <source>Отказаться от обновления</source>
            <translation>Decline this update</translation>
        </message>
        <message>
            <source>График суммарного профита ставок по тиражам</source>
            <translation>Graph of total stake profit by draw</translation>
        </message>
        <message>
            <source>График количества совпадений для всех ставок по тиражам</source>
            <translation>Graph of match counts for all stakes by draw</translation>
        </message>
        <message>
            <source>График профита для всех ставок по тиражам</source>
            <translation>Graph of profit for all stakes by draw</translation>
        </message>
        <message>
            <source>График количества совпадений для выделенных строк рейтинга</source>
            <translation>Graph of match counts for the selected rating lines</translation>
        </message>
        <message>
            <source>CSV-файлы (*.csv)</source>
            <translation>CSV files (*.csv)</translation>
        </message>
        <message>
            <source># bad data #</source>
            <translation># bad data #</translation>
        </message>
        <message>
            <source>Рейтинг: %d</source>
            <translation>Rating: %d</translation>
        </message>
        <message>
            <source>Удалить оценку</source>
            <translation>Remove Rating</translation>
        </message>
        <message>
            <source>[ 1 ] - Бесполезно</source>
            <translation>[ 1 ] - Useless</translation>
        </message>
        <message>
            <source>[ 2 ] - Плохо</source>
            <translation>[ 2 ] - Poor</translation>
        </message>
        <message>
            <source>[ 3 ] - Удовлетворительно</source>
            <translation>[ 3 ] - Fair</translation>
        </message>
        <message>
            <source>[ 4 ] - Хорошо</source>
            <translation>[ 4 ] - Good</translation>
        </message>
        <message>
            <source>[ 5 ] - Отлично</source>
            <translation>[ 5 ] - Excellent</translation>
        </message>
        <message>
            <source>Удалить Вашу оценку</source>
            <translation>Remove your rating</translation>
        </message>
        <message>
            <source>Установить оценку &quot;1&quot;</source>
            <translation>Set rating &quot;1&quot;</translation>
        </message>
        <message>
            <source>Установить оценку &quot;2&quot;</source>
            <translation>Set rating &quot;2&quot;</translation>
        </message>
        <message>
            <source>Установить оценку &quot;3&quot;</source>
            <translation>Set rating &quot;3&quot;</translation>
        </message>
        <message>
            <source>Установить оценку &quot;4&quot;</source>
            <translation>Set rating &quot;4&quot;</translation>
        </message>
        <message>
            <source>Установить оценку &quot;5&quot;</source>
            <translation>Set rating &quot;5&quot;</translation>
        </message>
        <message>
            <source>Загрузка online-каталога сценариев...</source>
            <translation>Loading the online script catalogue...</translation>
        </message>
        <message>
            <source>Ошибка загрузки каталога online-сценариев!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error loading the online script catalogue!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Адрес online-каталога не задан. Его можно указать в меню &quot;Программа&quot; - &quot;Сетевые службы&quot;.</source>
            <translation>The online catalogue's address is not set. It can be set in the menu &quot;Program&quot; - &quot;Network services&quot;.</translation>
        </message>
        <message>
            <source>Online-каталог не ответил, список пуст. Повторить: &quot;Обновить&quot;.<byte value="xa"/>%s</source>
            <translation>The online catalogue did not answer; the list is empty. To try again: &quot;Refresh&quot;.<byte value="xa"/>%s</translation>
        </message>
        <message>
            <source>В каталоге нет сценариев для выбранного фильтра.</source>
            <translation>The catalogue has no scripts for the chosen filter.</translation>
        </message>
        <message>
            <source>Скачивание сценария из online-каталога...</source>
            <translation>Downloading the script from the online catalogue...</translation>
        </message>
        <message>
            <source>Ошибка загрузки online-сценария!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error downloading the online script!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Сохранение сценария в базе данных...</source>
            <translation>Saving the script to the database...</translation>
        </message>
        <message>
            <source>Ошибка сохранения online-сценария в базе данных!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error saving the online script to the database!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Вы действительно хотите удалить сценарий &quot;%s&quot;?</source>
            <translation>Do you really want to delete script &quot;%s&quot;?</translation>
        </message>
        <message>
            <source>Удаление сценария из базы данных...</source>
            <translation>Deleting the script from the database...</translation>
        </message>
        <message>
            <source>Ошибка удаления online-сценария из базы данных!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error deleting the online script from the database!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Загрузка списка оценок...</source>
            <translation>Loading the list of ratings...</translation>
        </message>
        <message>
            <source>Ошибка просмотра оценок online-сценария!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error viewing the ratings of the online script!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Вы можете оставить свой комментарий:</source>
            <translation>You can leave a comment:</translation>
        </message>
        <message>
            <source>Отправка оценки на сервер...</source>
            <translation>Sending the rating to the server...</translation>
        </message>
        <message>
            <source>Ошибка сохранения оценки online-сценария!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error saving the rating of the online script!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Фильтр сценариев</source>
            <translation>Script filter</translation>
        </message>
        <message>
            <source>Скачать</source>
            <translation>Download</translation>
        </message>
        <message>
            <source>Фильтр:</source>
            <translation>Filter:</translation>
        </message>
        <message>
            <source>Оценить</source>
            <translation>Rate</translation>
        </message>
        <message>
            <source>Файлы сценариев (*.lsc)</source>
            <translation>Script files (*.lsc)</translation>
        </message>
        <message>
            <source>Удаление строк...</source>
            <translation>Deleting lines...</translation>
        </message>
        <message>
            <source>Выполнить прогноз по сценарию?<byte value="xd"/><byte value="xd"/>Рабочий список комбинаций (%d) будет заменен списком сценария; команда &quot;Отменить&quot; вернет его.</source>
            <translation>Run the script's forecast?<byte value="xd"/><byte value="xd"/>The working list of combinations (%d) will be replaced by the script's list; the command &quot;Undo&quot; brings it back.</translation>
        </message>
        <message>
            <source>Исключить 5 тиражей; Случайно; Удалить ставки; Только новые ставки</source>
            <translation>Exclude 5 draws; Random; Delete stakes; Only new stakes</translation>
        </message>
        <message>
            <source>Копировать</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Копировать отчет о выживании фильтров в буфер обмена</source>
            <translation>Copy the filter survival report to the clipboard</translation>
        </message>
        <message>
            <source>Скрыть</source>
            <translation>Hide</translation>
        </message>
        <message>
            <source>Скрыть отчет о выживании фильтров</source>
            <translation>Hide the filter survival report</translation>
        </message>
        <message>
            <source>Каждая точка - вариант: по горизонтали доля полного набора, оставленная его фильтрами, по вертикали доля проходов, в которых тираж сохранился. Случайный выбор лежит у линии y = x, в полосе 95%; зелёные точки лучше случайного после поправки на число вариантов. Наведите на точку, чтобы увидеть вариант.</source>
            <translation>Each point is a variant: across, the share of the full set its filters kept; up, the share of passes in which the draw survived. Random choice lies near the line y = x, inside the 95% band; green points beat chance after the correction for the number of variants. Hover a point to see its variant.</translation>
        </message>
        <message>
            <source>Пользователь online-каталога</source>
            <translation>Online Catalogue User</translation>
        </message>
        <message>
            <source>Имя показывается в каталоге как автор Ваших сценариев; по адресу e-mail каталог узнает Ваши сценарии и оценки.</source>
            <translation>The name is shown in the catalogue as the author of your scripts; the catalogue recognizes your scripts and ratings by your e-mail address.</translation>
        </message>
        <message>
            <source>Ваше имя:</source>
            <translation>Your name:</translation>
        </message>
        <message>
            <source>Ваш e-mail:</source>
            <translation>Your e-mail:</translation>
        </message>
        <message>
            <source>Необходимо ввести имя!</source>
            <translation>You must enter a name!</translation>
        </message>
        <message>
            <source>Введите корректный адрес e-mail!</source>
            <translation>Enter a valid e-mail address!</translation>
        </message>
        <message>
            <source>Допустимые форматы:<byte value="xd"/><byte value="xa"/>1 - одно значение<byte value="xd"/><byte value="xa"/>1, 2, 3 - список значений через запятую<byte value="xd"/><byte value="xa"/>1-10;2 - нижняя и верхняя граница диапазона; шаг изменения</source>
            <translation>Allowed formats:<byte value="xd"/><byte value="xa"/>1 - a single value<byte value="xd"/><byte value="xa"/>1, 2, 3 - a comma-separated list of values<byte value="xd"/><byte value="xa"/>1-10;2 - lower and upper bound of a range; step</translation>
        </message>
        <message>
            <source>Фильтр</source>
            <translation>Filter</translation>
        </message>
        <message>
            <source>Тип фильтра</source>
            <translation>Filter type</translation>
        </message>
        <message>
            <source>Упорядочить полученную статистику по столбцу</source>
            <translation>Sort the resulting statistics by column</translation>
        </message>
        <message>
            <source>Направление движения по списку статистики при обработке</source>
            <translation>Direction of movement through the statistics list during processing</translation>
        </message>
        <message>
            <source>Сверху-вниз</source>
            <translation>Top to bottom</translation>
        </message>
        <message>
            <source>Снизу-вверх</source>
            <translation>Bottom to top</translation>
        </message>
        <message>
            <source>Режим отбора комбинаций</source>
            <translation>Combination selection mode</translation>
        </message>
        <message>
            <source>Использовать режим одновременного выделения нескольких значений в списке</source>
            <translation>Use the mode for selecting several values in the list at once</translation>
        </message>
        <message>
            <source>Режим выделения значений для фильтра в списке статистики</source>
            <translation>Mode of selecting values for the filter in the statistics list</translation>
        </message>
        <message>
            <source>Режим останова обработки</source>
            <translation>Processing stop mode</translation>
        </message>
        <message>
            <source>Значение для режима остановки</source>
            <translation>Value for the stop mode</translation>
        </message>
        <message>
            <source> Коэффициенты для расчета значений &quot;Вес&quot; </source>
            <translation> Coefficients for computing &quot;Weight&quot; values </translation>
        </message>
        <message>
            <source>Использовать приведенные ниже коэффициенты для расчета значений &quot;Вес&quot;</source>
            <translation>Use the coefficients below to compute &quot;Weight&quot; values</translation>
        </message>
        <message>
            <source>Сохранить описание фильтра</source>
            <translation>Save the filter description</translation>
        </message>
        <message>
            <source>Элемент сценария</source>
            <translation>Script Item</translation>
        </message>
        <message>
            <source>Комментарии (можно оставить пустым)</source>
            <translation>Comments (may be left empty)</translation>
        </message>
        <message>
            <source> Опции </source>
            <translation> Options </translation>
        </message>
        <message>
            <source>Начальный список комбинаций</source>
            <translation>Initial combination list</translation>
        </message>
        <message>
            <source>Исключить указанное количество тиражей из списка комбинаций перед применением фильтров</source>
            <translation>Exclude the specified number of draws from the combination list before applying filters</translation>
        </message>
        <message>
            <source>В случае неоднозначного результата после применения фильтров выполнить действие</source>
            <translation>Action to take if the result is ambiguous after applying filters</translation>
        </message>
        <message>
            <source>Удалить все ставки перед выполнением (накопление только рейтинга)</source>
            <translation>Delete all stakes before running (accumulate the rating only)</translation>
        </message>
        <message>
            <source>Перед выполнением строки будет очищен файл ставок (для очень &quot;массивных&quot; сценариев, дающих огромное количество ставок за раз)<byte value="xd"/><byte value="xa"/>На накопление рейтинга не влияет</source>
            <translation>The stakes file will be cleared before the line runs (for very &quot;massive&quot; scripts that produce a huge number of stakes at once)<byte value="xd"/><byte value="xa"/>Does not affect rating accumulation</translation>
        </message>
        <message>
            <source>Только новые ставки (пропускать те ставки, которые уже есть в списке)</source>
            <translation>New stakes only (skip stakes that are already in the list)</translation>
        </message>
        <message>
            <source>Если комбинация уже есть в списке ставок, то она не будет добавлена в список ставок</source>
            <translation>If a combination is already in the stake list, it will not be added to the stake list</translation>
        </message>
        <message>
            <source>Начальный список комбинаций:</source>
            <translation>Initial combination list:</translation>
        </message>
        <message>
            <source>В случае неоднозначного результата после применения фильтров:</source>
            <translation>If the result is ambiguous after applying filters:</translation>
        </message>
        <message>
            <source> Фильтры </source>
            <translation> Filters </translation>
        </message>
        <message>
            <source>Редактировать фильтр</source>
            <translation>Edit filter</translation>
        </message>
        <message>
            <source>Фильтр %d:</source>
            <translation>Filter %d:</translation>
        </message>
        <message>
            <source>Комментарии:</source>
            <translation>Comments:</translation>
        </message>
        <message>
            <source>Сохранить строку в сценарии</source>
            <translation>Save the line in the script</translation>
        </message>
        <message>
            <source>Поле &quot;%s&quot; не может содержать символ &quot;|&quot; или перевод строки!</source>
            <translation>The &quot;%s&quot; field cannot contain the &quot;|&quot; character or a line break!</translation>
        </message>
        <message>
            <source>Создание новой строки</source>
            <translation>New Line</translation>
        </message>
        <message>
            <source>Редактирование строки</source>
            <translation>Edit Line</translation>
        </message>
        <message>
            <source>Доступность</source>
            <translation>Visibility</translation>
        </message>
        <message>
            <source>Сценарий виден всем пользователям</source>
            <translation>The script is visible to all users</translation>
        </message>
        <message>
            <source>Сценарий виден только мне</source>
            <translation>The script is visible only to me</translation>
        </message>
        <message>
            <source>Применяемость</source>
            <translation>Applicability</translation>
        </message>
        <message>
            <source>Только в &quot;%s&quot;</source>
            <translation>Only in &quot;%s&quot;</translation>
        </message>
        <message>
            <source>В любом приложении Kalyx</source>
            <translation>In any Kalyx application</translation>
        </message>
        <message>
            <source>Название:</source>
            <translation>Name:</translation>
        </message>
        <message>
            <source>Язык:</source>
            <translation>Language:</translation>
        </message>
        <message>
            <source>Отправить сценарий на сервер</source>
            <translation>Upload the script to the server</translation>
        </message>
        <message>
            <source>Название сценария должно быть указано обязательно!</source>
            <translation>The script name is required!</translation>
        </message>
        <message>
            <source>Сценарий с таким названием уже существует!<byte value="xd"/>Выберите другое название.</source>
            <translation>A script with this name already exists!<byte value="xd"/>Choose another name.</translation>
        </message>
        <message>
            <source>Ошибка проверки уникальности online-сценария!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error checking the uniqueness of the online script!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Оценки пользователей</source>
            <translation>User Ratings</translation>
        </message>
        <message>
            <source>Количество тестов</source>
            <translation>Number of Tests</translation>
        </message>
        <message>
            <source>Укажите количество последних тиражей, на которых будет производится тестирование</source>
            <translation>Specify the number of most recent draws on which testing will be performed</translation>
        </message>
        <message>
            <source>Укажите количество тестов:</source>
            <translation>Specify the number of tests:</translation>
        </message>
        <message>
            <source>&amp;Выбрать лучший вариант по прошлому и проверить на будущем</source>
            <translation>&amp;Choose the best variant on the past and check it on the future</translation>
        </message>
        <message>
            <source>Лучший вариант выбирается по первым (более старым) проходам, а проверяется только на следующих, которых выбор не видел: так видно, помог бы выбор по прошлому или нет</source>
            <translation>The best variant is chosen on the first (older) passes and checked only on the following ones, which the choice never saw: this shows whether choosing by the past would have helped</translation>
        </message>
        <message>
            <source>Сколько первых проходов служат для выбора варианта</source>
            <translation>How many first passes serve to choose the variant</translation>
        </message>
        <message>
            <source>Вариант назван лучше случайного, когда его p-значение с поправкой на число вариантов меньше этого уровня</source>
            <translation>A variant is called better than chance when its p-value adjusted for the number of variants lies below this level</translation>
        </message>
        <message>
            <source>Проходов для &amp;выбора:</source>
            <translation>Passes to &amp;choose on:</translation>
        </message>
        <message>
            <source>&amp;Уровень значимости:</source>
            <translation>&amp;Significance level:</translation>
        </message>
        <message>
            <source>Начать тестирование сценария</source>
            <translation>Start testing the script</translation>
        </message>
        <message>
            <source>Вид расчета статистики</source>
            <translation>Statistic method</translation>
        </message>
        <message>
            <source>Найти метод...</source>
            <translation>Find method...</translation>
        </message>
        <message>
            <source>Поиск метода по коду или по словам названия; Enter выбирает первый найденный</source>
            <translation>Search for a method by code or by words of its name; Enter selects the first match</translation>
        </message>
        <message>
            <source>Избранное</source>
            <translation>Favorites</translation>
        </message>
        <message>
            <source>Вы действительно хотите сбросить список избранных фильтров?</source>
            <translation>Do you really want to reset the list of favorite filters?</translation>
        </message>
        <message>
            <source>Метод &quot;%s&quot; не найден</source>
            <translation>Method &quot;%s&quot; not found</translation>
        </message>
        <message>
            <source>Выделенные значения</source>
            <translation>Selected values</translation>
        </message>
        <message>
            <source>Значение характеристики</source>
            <translation>Value of the characteristic</translation>
        </message>
        <message>
            <source>Сколько раз значение встретилось в тиражах окна</source>
            <translation>How many times the value occurred in the window draws</translation>
        </message>
        <message>
            <source>Доля значения среди всех значений окна, в процентах</source>
            <translation>Share of the value among all window values, in percent</translation>
        </message>
        <message>
            <source>Сколько раз значение встретилось бы в окне, если бы оно выпадало так же часто, как в полном наборе комбинаций</source>
            <translation>How many times the value would occur in the window if it came up as often as in the full set of combinations</translation>
        </message>
        <message>
            <source>Количество минус норма</source>
            <translation>Count minus norm</translation>
        </message>
        <message>
            <source>Отклонение в процентах от нормы</source>
            <translation>Deviation as a percentage of the norm</translation>
        </message>
        <message>
            <source>Сколько тиражей назад значение встретилось последний раз (1 - в последнем тираже окна, 0 - ни разу)</source>
            <translation>How many draws ago the value last occurred (1 - in the last draw of the window, 0 - never)</translation>
        </message>
        <message>
            <source>Глубина в процентах от наибольшей глубины таблицы</source>
            <translation>Depth as a percentage of the largest depth in the table</translation>
        </message>
        <message>
            <source>Взвешенная сумма количества, отклонения и глубины с коэффициентами из параметров системы</source>
            <translation>Weighted sum of count, deviation and depth with coefficients from the program settings</translation>
        </message>
        <message>
            <source>Номер последнего тиража окна, в котором встретилось значение</source>
            <translation>Number of the last window draw in which the value occurred</translation>
        </message>
        <message>
            <source>Наименьший промежуток (в тиражах) между двумя появлениями значения</source>
            <translation>Smallest gap (in draws) between two occurrences of the value</translation>
        </message>
        <message>
            <source>Средний промежуток между появлениями: длина окна, деленная на количество</source>
            <translation>Average gap between occurrences: window length divided by count</translation>
        </message>
        <message>
            <source>Наибольший промежуток (в тиражах) между двумя появлениями значения</source>
            <translation>Largest gap (in draws) between two occurrences of the value</translation>
        </message>
        <message>
            <source>Ожидаемый тираж следующего появления по среднему периоду: последний тираж + длина окна / количество</source>
            <translation>Expected draw of the next occurrence by the average period: last draw + window length / count</translation>
        </message>
        <message>
            <source>Ожидаемый тираж следующего появления: (количество + 1) x последний тираж / количество</source>
            <translation>Expected draw of the next occurrence: (count + 1) x last draw / count</translation>
        </message>
        <message>
            <source>Ожидаемый тираж следующего появления: (количество + 2) x (последний тираж + 1) / (количество + 1)</source>
            <translation>Expected draw of the next occurrence: (count + 2) x (last draw + 1) / (count + 1)</translation>
        </message>
        <message>
            <source>Тираж, в котором значение действительно появилось после окна (виден при смещении назад)</source>
            <translation>Draw in which the value actually occurred after the window (visible with a backward offset)</translation>
        </message>
        <message>
            <source>На сколько тиражей ожидание &quot;Ожд. ПРД&quot; разошлось с фактом: ожидание минус &quot;Факт&quot;</source>
            <translation>By how many draws the &quot;Exp. PRD&quot; expectation missed the actual: expectation minus &quot;Actual&quot;</translation>
        </message>
        <message>
            <source>На сколько тиражей ожидание &quot;Ожд. СТФ&quot; разошлось с фактом: ожидание минус &quot;Факт&quot;</source>
            <translation>By how many draws the &quot;Exp. STF&quot; expectation missed the actual: expectation minus &quot;Actual&quot;</translation>
        </message>
        <message>
            <source>На сколько тиражей ожидание &quot;Ожд. КРН&quot; разошлось с фактом: ожидание минус &quot;Факт&quot;</source>
            <translation>By how many draws the &quot;Exp. KRN&quot; expectation missed the actual: expectation minus &quot;Actual&quot;</translation>
        </message>
        <message>
            <source>Описание методики расчета</source>
            <translation>Calculation Method Description</translation>
        </message>
        <message>
            <source>Описание данного метода расчета статистики не найдено.</source>
            <translation>No description found for this statistic method.</translation>
        </message>
        <message>
            <source>Открыть в другой программе</source>
            <translation>Open in another program</translation>
        </message>
        <message>
            <source>Не найдена программа, которая открывает файл &quot;%s&quot;.</source>
            <translation>No program that opens the file &quot;%s&quot; was found.</translation>
        </message>
        <message>
            <source>Наименования фильтров (*.flt)</source>
            <translation>Filter names (*.flt)</translation>
        </message>
        <message>
            <source>Менеджер избранных методов расчета статистики</source>
            <translation>Favorite Statistic Methods Manager</translation>
        </message>
        <message>
            <source>Отметьте методы расчета статистики, которые Вы хотите использовать:</source>
            <translation>Check the statistic methods you want to use:</translation>
        </message>
        <message>
            <source>всего %d методов</source>
            <translation>%d methods in total</translation>
        </message>
        <message>
            <source> Параметры вывода наименований в списках методов расчета статистики </source>
            <translation> Display of names in statistic method lists </translation>
        </message>
        <message>
            <source>Сортировать списки по названию метода</source>
            <translation>Sort lists by method name</translation>
        </message>
        <message>
            <source>Отображать идентификатор группы { xxx } перед названием метода</source>
            <translation>Show the group identifier { xxx } before the method name</translation>
        </message>
        <message>
            <source>Отображать особенности метода [ YYY ] после названия метода</source>
            <translation>Show the method features [ YYY ] after the method name</translation>
        </message>
        <message>
            <source>Сохранить изменения и закрыть окно</source>
            <translation>Save changes and close the window</translation>
        </message>
        <message>
            <source>Отменить изменения и закрыть окно</source>
            <translation>Discard changes and close the window</translation>
        </message>
        <message>
            <source>Переименование</source>
            <translation>Rename</translation>
        </message>
        <message>
            <source>Введите наименование фильтра:</source>
            <translation>Enter the filter name:</translation>
        </message>
        <message>
            <source>Используемая формула</source>
            <translation>Formula used</translation>
        </message>
        <message>
            <source>Количество используемых знаков после запятой</source>
            <translation>Number of decimal places used</translation>
        </message>
        <message>
            <source>Используемые переменные:</source>
            <translation>Variables used:</translation>
        </message>
        <message>
            <source>n1, n2, n3, ..., nX - числа текущего тиража</source>
            <translation>n1, n2, n3, ..., nX - numbers of the current draw</translation>
        </message>
        <message>
            <source>p1, p2, p3, ..., pX - числа предыдущего тиража</source>
            <translation>p1, p2, p3, ..., pX - numbers of the previous draw</translation>
        </message>
        <message>
            <source>Формула %d, позиция %d: %s.</source>
            <translation>Formula %d, position %d: %s.</translation>
        </message>
        <message>
            <source>Тиражей:</source>
            <translation>Draws:</translation>
        </message>
        <message>
            <source>Числа</source>
            <translation>Numbers</translation>
        </message>
        <message>
            <source>Блок</source>
            <translation>Block</translation>
        </message>
        <message>
            <source>Дата создания</source>
            <translation>Created</translation>
        </message>
        <message>
            <source>Статус</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Ссылка</source>
            <translation>Link</translation>
        </message>
        <message>
            <source>Количество тиражей, использующихся для построения схемы</source>
            <translation>Number of draws used to build the layout</translation>
        </message>
        <message>
            <source>Количество тиражей для таблицы сравнения</source>
            <translation>Number of draws for the comparison table</translation>
        </message>
        <message>
            <source>Кол-во</source>
            <translation>Count</translation>
        </message>
        <message>
            <source>Построение схемы выпадения номеров...</source>
            <translation>Building the number layout...</translation>
        </message>
        <message>
            <source>Копировать выделенные строки в буфер обмена с заголовками столбцов</source>
            <translation>Copy the selected rows to the clipboard with column headers</translation>
        </message>
        <message>
            <source>График</source>
            <translation>Graph</translation>
        </message>
        <message>
            <source>Отображать метки на графиках</source>
            <translation>Show labels on the graphs</translation>
        </message>
        <message>
            <source>Выполнение операции</source>
            <translation>Operation in Progress</translation>
        </message>
        <message>
            <source>Прервать</source>
            <translation>Abort</translation>
        </message>
        <message>
            <source>Некорректное занчение номера столбца сортировки (%d)</source>
            <translation>Invalid sort column number (%d)</translation>
        </message>
        <message>
            <source>Наиболее часто встречающееся значение</source>
            <translation>Most Frequent Value</translation>
        </message>
        <message>
            <source>Дата тиража:</source>
            <translation>Draw date:</translation>
        </message>
        <message>
            <source>Совпадений: %d</source>
            <translation>Matches: %d</translation>
        </message>
        <message>
            <source>Фактическое распределение сумм (по тиражам)</source>
            <translation>Actual sum distribution (by draws)</translation>
        </message>
        <message>
            <source>Теоретическое распределение сумм (по комбинациям)</source>
            <translation>Theoretical sum distribution (by combinations)</translation>
        </message>
        <message>
            <source>Диапазон %d (от %s и выше по оси Y) - суммы %d-%d</source>
            <translation>Range %d (%s and above on the Y axis) - sums %d-%d</translation>
        </message>
        <message>
            <source>Сумма</source>
            <translation>Sum</translation>
        </message>
        <message>
            <source>В выделенном диапазоне нет значений для фильтра!</source>
            <translation>There are no filter values in the selected range!</translation>
        </message>
        <message>
            <source>Число</source>
            <translation>Number</translation>
        </message>
        <message>
            <source>День недели</source>
            <translation>Day of Week</translation>
        </message>
        <message>
            <source>&quot;%s&quot; в списке моих чисел не является числом. Числа разделяются &quot;,&quot; или &quot;;&quot;.</source>
            <translation>&quot;%s&quot; in the list of my numbers is not a number. Numbers are separated by &quot;,&quot; or &quot;;&quot;.</translation>
        </message>
        <message>
            <source>Список комбинаций не может содержать более %d комбинаций!</source>
            <translation>The combination list cannot contain more than %d combinations!</translation>
        </message>
        <message>
            <source>Создание файла отката...</source>
            <translation>Creating the undo file...</translation>
        </message>
        <message>
            <source>Отмена изменений...</source>
            <translation>Undoing changes...</translation>
        </message>
        <message>
            <source>Генерация возможных комбинаций...</source>
            <translation>Generating possible combinations...</translation>
        </message>
        <message>
            <source>Удаление выделенных комбинаций...</source>
            <translation>Deleting selected combinations...</translation>
        </message>
        <message>
            <source>Поиск по архиву тиражей...</source>
            <translation>Searching the draw archive...</translation>
        </message>
        <message>
            <source>Комбинаций: %d</source>
            <translation>Combinations: %d</translation>
        </message>
        <message>
            <source>Удаление из списка комбинаций %d последних тиражей...</source>
            <translation>Removing the last %d draws from the combination list...</translation>
        </message>
        <message>
            <source>Удаление из списка комбинаций %d последних тиражей ( завершено %.0f %% )...</source>
            <translation>Removing the last %d draws from the combination list ( %.0f %% done )...</translation>
        </message>
        <message>
            <source>Создание буфера комбинаций...</source>
            <translation>Creating the combination buffer...</translation>
        </message>
        <message>
            <source>Создание буфера комбинаций ( завершено %.0f %% )...</source>
            <translation>Creating the combination buffer ( %.0f %% done )...</translation>
        </message>
        <message>
            <source>Загрузка буфера комбинаций...</source>
            <translation>Loading the combination buffer...</translation>
        </message>
        <message>
            <source>Загрузка буфера комбинаций ( завершено %.0f %% )...</source>
            <translation>Loading the combination buffer ( %.0f %% done )...</translation>
        </message>
        <message>
            <source>Ошибка генерации файла комбинаций!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error generating the combinations file!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка создания буфера комбинаций!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error creating the combination buffer!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Ошибка загрузки буфера комбинаций!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error loading the combination buffer!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>В файле &quot;%s&quot; пропущено строк с некорректными комбинациями: %d.<byte value="xd"/><byte value="xd"/>Первая из них (строка %d): &quot;%s&quot;<byte value="xd"/><byte value="xd"/>Комбинация должна состоять из пяти разных чисел от 1 до 69.</source>
            <translation>Lines with invalid combinations skipped in file &quot;%s&quot;: %d.<byte value="xd"/><byte value="xd"/>The first of them (line %d): &quot;%s&quot;<byte value="xd"/><byte value="xd"/>A combination must consist of five different numbers from 1 to 69.</translation>
        </message>
        <message>
            <source>В текущем списке комбинаций содержится %d уникальных номеров</source>
            <translation>The current combination list contains %d unique numbers</translation>
        </message>
        <message>
            <source>Выделенная комбинация не найдена архиве тиражей!</source>
            <translation>The selected combination was not found in the draw archive!</translation>
        </message>
        <message>
            <source>Выделенная комбинация найдена в следующих тиражах:</source>
            <translation>The selected combination was found in the following draws:</translation>
        </message>
        <message>
            <source>Введен некорректный диапазон значений!</source>
            <translation>An invalid range of values was entered!</translation>
        </message>
        <message>
            <source>Количество тиражей %d недопустимо: каждое значение списка должно быть не меньше 1.</source>
            <translation>Number of draws %d is not allowed: each value in the list must be at least 1.</translation>
        </message>
        <message>
            <source>В режиме мультивыделения остановка сценария по количеству комбинаций или чисел не может быть выполнена!<byte value="xd"/>Выберите другой способ останова.</source>
            <translation>In multi-selection mode the script cannot be stopped by the number of combinations or numbers!<byte value="xd"/>Choose another way to stop.</translation>
        </message>
        <message>
            <source>Размер буфера комбинаций (%d байт) не кратен размеру записи (%d байт)!</source>
            <translation>The combination buffer size (%d bytes) is not a multiple of the record size (%d bytes)!</translation>
        </message>
        <message>
            <source>Запись %d буфера комбинаций не является комбинацией из пяти разных чисел от 1 до 69!</source>
            <translation>Record %d of the combination buffer is not a combination of five different numbers from 1 to 69!</translation>
        </message>
        <message>
            <source>Ответ сервера слишком велик (более %d байт)</source>
            <translation>The server response is too large (more than %d bytes)</translation>
        </message>
        <message>
            <source>Сначала укажите имя и e-mail: zircon-cli catalogue user ИМЯ E-MAIL</source>
            <translation>First specify your name and e-mail: zircon-cli catalogue user NAME E-MAIL</translation>
        </message>
        <message>
            <source>Не указан файл --append</source>
            <translation>No file given for --append</translation>
        </message>
        <message>
            <source>Строк в файле: %1</source>
            <translation>Lines in file: %1</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --filter: &quot;%1&quot;</source>
            <translation>Invalid value of option --filter: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Не указано название --title</source>
            <translation>No title given (--title)</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --replace: &quot;%1&quot;</source>
            <translation>Invalid value of option --replace: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Номер сценария: %1</source>
            <translation>Script number: %1</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --mode: &quot;%1&quot;</source>
            <translation>Invalid value of option --mode: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Не указан файл --out</source>
            <translation>No file given for --out</translation>
        </message>
        <message>
            <source>Добавлено тиражей: %1</source>
            <translation>Draws added: %1</translation>
        </message>
        <message>
            <source>Записано тиражей: %1</source>
            <translation>Draws written: %1</translation>
        </message>
        <message>
            <source>Добавлено тиражей: %1, пропущено строк: %2</source>
            <translation>Draws added: %1, lines skipped: %2</translation>
        </message>
        <message>
            <source>Не указан файл --params</source>
            <translation>No file given for --params</translation>
        </message>
        <message>
            <source>Записано строк: %1</source>
            <translation>Lines written: %1</translation>
        </message>
        <message>
            <source>Укажите одно из --keep и --delete</source>
            <translation>Give one of --keep and --delete</translation>
        </message>
        <message>
            <source>Не указан файл --in или --out</source>
            <translation>No file given for --in or --out</translation>
        </message>
        <message>
            <source>Не задано ни одного значения для фильтрации (--values)</source>
            <translation>No values specified for filtering (--values)</translation>
        </message>
        <message>
            <source>В таблице метода &quot;%1&quot; нет значений: %2</source>
            <translation>The table of method &quot;%1&quot; has no values: %2</translation>
        </message>
        <message>
            <source>Список комбинаций &quot;%1&quot; пуст: фильтровать нечего</source>
            <translation>Combination list &quot;%1&quot; is empty: nothing to filter</translation>
        </message>
        <message>
            <source>Пустое описание фильтра</source>
            <translation>Empty filter description</translation>
        </message>
        <message>
            <source>В описании фильтра нет метода расчета статистики: &quot;%s&quot;</source>
            <translation>The filter description names no statistics method: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Неизвестный метод расчета статистики: &quot;%s&quot;</source>
            <translation>Unknown statistic method: &quot;%s&quot;</translation>
        </message>
        <message>
            <source>Вариантов: %d</source>
            <translation>Variants: %d</translation>
        </message>
        <message>
            <source>... и еще %d</source>
            <translation>... and %d more</translation>
        </message>
        <message>
            <source>Укажите номер тиража или --comb</source>
            <translation>Give a draw number or --comb</translation>
        </message>
        <message>
            <source>Некорректная комбинация: &quot;%1&quot;!</source>
            <translation>Invalid combination: &quot;%1&quot;!</translation>
        </message>
        <message>
            <source>Параметр --offset задается только с --comb</source>
            <translation>Option --offset is given only with --comb</translation>
        </message>
        <message>
            <source>Тираж &quot;%1&quot; не найден</source>
            <translation>Draw &quot;%1&quot; not found</translation>
        </message>
        <message>
            <source>Записано страниц: %d</source>
            <translation>Pages written: %d</translation>
        </message>
        <message>
            <source>нет подписи скомпилированного каталога</source>
            <translation>no compiled catalogue signature</translation>
        </message>
        <message>
            <source>нет таблицы или списка сообщений</source>
            <translation>no message table or message list</translation>
        </message>
        <message>
            <source>заголовок раздела обрезан</source>
            <translation>a section header is cut short</translation>
        </message>
        <message>
            <source>раздел пуст или выходит за конец файла</source>
            <translation>a section is empty or runs past the end of the file</translation>
        </message>
        <message>
            <source>неизвестный или повторный раздел</source>
            <translation>an unknown or repeated section</translation>
        </message>
        <message>
            <source>модуль ссылается на другие файлы</source>
            <translation>the module refers to other files</translation>
        </message>
        <message>
            <source>запись сообщения нарушена</source>
            <translation>a message record is broken</translation>
        </message>
        <message>
            <source>таблица сообщений нарушена</source>
            <translation>the message table is broken</translation>
        </message>
        <message>
            <source>таблица контекстов нарушена</source>
            <translation>the context table is broken</translation>
        </message>
        <message>
            <source>правила форм множественного числа нарушены</source>
            <translation>the plural form rules are broken</translation>
        </message>
        <message>
            <source>Укажите коды методов или --all</source>
            <translation>Give method codes or --all</translation>
        </message>
        <message>
            <source>Создано файлов: %1, оставлено без изменений: %2</source>
            <translation>Files created: %1, left unchanged: %2</translation>
        </message>
        <message>
            <source>Для метода &quot;%1&quot; нет сравнения с полным набором комбинаций</source>
            <translation>Method &quot;%1&quot; has no comparison with the full set of combinations</translation>
        </message>
        <message>
            <source>Строк рейтинга: %1</source>
            <translation>Rating lines: %1</translation>
        </message>
        <message>
            <source>Нет столбца рейтинга &quot;%1&quot;</source>
            <translation>No rating column &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Нет строки рейтинга %1</source>
            <translation>No rating line %1</translation>
        </message>
        <message>
            <source>Не указан файл --script</source>
            <translation>No file given for --script</translation>
        </message>
        <message>
            <source>Добавлено строк: %1</source>
            <translation>Lines added: %1</translation>
        </message>
        <message>
            <source>Укажите одно из --start и --from</source>
            <translation>Give one of --start and --from</translation>
        </message>
        <message>
            <source>Не указан файл --from</source>
            <translation>No file given for --from</translation>
        </message>
        <message>
            <source>Шаг должен быть от -69 до 69</source>
            <translation>Step must be from -69 to 69</translation>
        </message>
        <message>
            <source>Создано регуляров: %d</source>
            <translation>Regulars created: %d</translation>
        </message>
        <message>
            <source>Нет регуляров для теста: создайте их командой regulars add</source>
            <translation>No regulars to test: create them with regulars add</translation>
        </message>
        <message>
            <source>Нет регуляра в строке %d (всего %d)</source>
            <translation>No regular in line %d (%d in total)</translation>
        </message>
        <message>
            <source>Совпадений %d: %d</source>
            <translation>%d matches: %d</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --length или --depth</source>
            <translation>Invalid value of the --length or --depth parameter</translation>
        </message>
        <message>
            <source>Не указан файл --log</source>
            <translation>No file given for --log</translation>
        </message>
        <message>
            <source>Журнал: %s</source>
            <translation>Log: %s</translation>
        </message>
        <message>
            <source>=== Проход %d: смещение %d, тираж %d ===</source>
            <translation>=== Pass %d: offset %d, draw %d ===</translation>
        </message>
        <message>
            <source>Прибыль: %s</source>
            <translation>Profit: %s</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --train: &quot;%1&quot;</source>
            <translation>Invalid value of option --train: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --level: &quot;%1&quot;</source>
            <translation>Invalid value of option --level: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --format: &quot;%1&quot;</source>
            <translation>Invalid value of option --format: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Не указан файл --chart</source>
            <translation>No file given for --chart</translation>
        </message>
        <message>
            <source>Эта сборка программы собрана без окна и не рисует графики.</source>
            <translation>This build of the program has no window and draws no charts.</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --jobs: &quot;%1&quot;</source>
            <translation>Invalid value of option --jobs: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Добавлено ставок: %1</source>
            <translation>Stakes added: %1</translation>
        </message>
        <message>
            <source>Проверено ставок: %1</source>
            <translation>Stakes checked: %1</translation>
        </message>
        <message>
            <source>Тиражей</source>
            <translation>Draws</translation>
        </message>
        <message>
            <source>Диапазоны</source>
            <translation>Ranges</translation>
        </message>
        <message>
            <source>Некорректное значение параметра --seconds: &quot;%1&quot;</source>
            <translation>Invalid value of option --seconds: &quot;%1&quot;</translation>
        </message>
        <message>
            <source>Укажите %d различных чисел от 1 до %d через &quot;;&quot;!</source>
            <translation>Specify %d different numbers from 1 to %d separated by &quot;;&quot;!</translation>
        </message>
        <message>
            <source>Нижняя граница (Шёнхайм): %d</source>
            <translation>Lower bound (Schönheim): %d</translation>
        </message>
        <message>
            <source>Файл: %s</source>
            <translation>File: %s</translation>
        </message>
        <message>
            <source>Ошибка построения системы!<byte value="xd"/><byte value="xd"/>%s</source>
            <translation>Error building the system!<byte value="xd"/><byte value="xd"/>%s</translation>
        </message>
        <message>
            <source>Система #%d не найдена в каталоге.</source>
            <translation>System #%d not found in the catalogue.</translation>
        </message>
        <message>
            <source>Название	Автор	Числа	Блок	Комбинаций	Дата создания	Статус</source>
            <translation>Name	Author	Numbers	Block	Combinations	Created	Status</translation>
        </message>
        <message>
            <source>Сделано ставок: %d из %d</source>
            <translation>Stakes made: %d of %d</translation>
        </message>
        <message>
            <source>Пакет обновления:</source>
            <translation>Update package:</translation>
        </message>
        <message>
            <source>Удаляются до установки:</source>
            <translation>Deleted before installation:</translation>
        </message>
        <message>
            <source>Запускаются до установки:</source>
            <translation>Run before installation:</translation>
        </message>
        <message>
            <source>Запускаются после установки:</source>
            <translation>Run after installation:</translation>
        </message>
        <message>
            <source>Удаляются после установки:</source>
            <translation>Deleted after installation:</translation>
        </message>
        <message>
            <source>Некорректное число строк</source>
            <translation>Invalid number of rows</translation>
        </message>
        <message>
            <source>Метод расчета статистики &quot;%1&quot; не строит графиков</source>
            <translation>Statistic method &quot;%1&quot; does not draw graphs</translation>
        </message>
        <message>
            <source>Использование: view layout --window N [--offset O] [--compare &quot;L1;L2;L3;L4;L5&quot;]</source>
            <translation>Usage: view layout --window N [--offset O] [--compare &quot;L1;L2;L3;L4;L5&quot;]</translation>
        </message>
        <message>
            <source>День</source>
            <translation>Day</translation>
        </message>
    </context>
</TS>
