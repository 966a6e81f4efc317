// Stands in for the collections home until that screen exists.
export default function HomePlaceholder() {
  return (
    <main>
      <h1>Quillmate</h1>
    </main>
  );
}
